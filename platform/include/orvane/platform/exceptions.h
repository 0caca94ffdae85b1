// The exceptions of the public layer, one class for each kind of failure the host can tell apart.
#pragma once

#include <exception>
#include <string>
#include <utility>

#include <orvane/platform/string.h>

namespace Orvane::Platform {

// The general exception of the public layer. The message is kept as a String;
// what() gives it as UTF-8.
class Exception : public std::exception {
public:
    explicit Exception(const std::string& in_Utf8Message);
    explicit Exception(const char* in_Utf8Message);
    explicit Exception(String in_Message);
    ~Exception() override = default;

    const char* what() const noexcept override;
    const String& Message() const noexcept;

    // What the layer below reported as the cause (for a database failure,
    // the server's message), empty when it reported nothing. The message
    // itself stays as the operation defines it.
    const std::string& Detail() const noexcept { return m_Detail; }
    void SetDetail(std::string in_Utf8Detail) { m_Detail = std::move(in_Utf8Detail); }

private:
    String m_Message;
    std::string m_Detail;
    std::string m_Utf8;
};

// Errors raised by the application's own code. Handlers for this type do not
// receive the general errors below, which derive from Exception directly.
class ApplicationException : public Exception {
public:
    ApplicationException();
    using Exception::Exception;
};

class ArgumentException : public Exception {
public:
    ArgumentException();
    using Exception::Exception;
};

class ArgumentNullException : public ArgumentException {
public:
    ArgumentNullException();
    using ArgumentException::ArgumentException;
};

class ArgumentOutOfRangeException : public ArgumentException {
public:
    ArgumentOutOfRangeException();
    using ArgumentException::ArgumentException;
};

class IndexOutOfRangeException : public Exception {
public:
    IndexOutOfRangeException();
    using Exception::Exception;
};

class InvalidCastException : public Exception {
public:
    InvalidCastException();
    using Exception::Exception;
};

// A number that the target type cannot hold (a double beyond the range of
// Decimal, a NaN or an infinity converted to Decimal).
class OverflowException : public Exception {
public:
    OverflowException();
    using Exception::Exception;
};

class FileNotFoundException : public Exception {
public:
    FileNotFoundException();
    using Exception::Exception;
};

}  // namespace Orvane::Platform
