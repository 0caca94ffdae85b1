// The exceptions of the public layer, one class for each kind of failure the host can tell apart.
#pragma once

#include <orvane/platform/export.h>

#include <exception>
#include <string>
#include <utility>

#include <orvane/platform/string.h>

namespace Orvane::Platform {

// The general exception of the public layer. The message is kept as a String;
// what() gives it as UTF-8.
class ORVANE_PLATFORM_EXPORT Exception : public std::exception {
public:
    // An exception with that message, given as UTF-8.
    explicit Exception(const std::string& in_Utf8Message);
    // An exception with that message, given as UTF-8.
    explicit Exception(const char* in_Utf8Message);
    // An exception with that message.
    explicit Exception(String in_Message);
    ~Exception() override = default;

    // The message as UTF-8.
    const char* what() const noexcept override;
    // The message.
    const String& Message() const noexcept;

    // What the layer below reported as the cause (for a database failure,
    // the server's message), empty when it reported nothing. The message
    // itself stays as the operation defines it.
    const std::string& Detail() const noexcept { return m_Detail; }
    // Records the cause that the layer below reported (UTF-8).
    void SetDetail(std::string in_Utf8Detail) { m_Detail = std::move(in_Utf8Detail); }

private:
    String m_Message;
    std::string m_Detail;
    std::string m_Utf8;
};

// Errors raised by the application's own code. Handlers for this type do not
// receive the general errors below, which derive from Exception directly.
class ORVANE_PLATFORM_EXPORT ApplicationException : public Exception {
public:
    // The exception with the platform's default message of its kind.
    ApplicationException();
    // The constructors of Exception.
    using Exception::Exception;
};

// An argument that the called function does not accept.
class ORVANE_PLATFORM_EXPORT ArgumentException : public Exception {
public:
    // The exception with the platform's default message of its kind.
    ArgumentException();
    // The constructors of Exception.
    using Exception::Exception;
};

// A null argument where a value is required.
class ORVANE_PLATFORM_EXPORT ArgumentNullException : public ArgumentException {
public:
    // The exception with the platform's default message of its kind.
    ArgumentNullException();
    // The constructors of ArgumentException.
    using ArgumentException::ArgumentException;
};

// An argument outside the range the called function accepts.
class ORVANE_PLATFORM_EXPORT ArgumentOutOfRangeException : public ArgumentException {
public:
    // The exception with the platform's default message of its kind.
    ArgumentOutOfRangeException();
    // The constructors of ArgumentException.
    using ArgumentException::ArgumentException;
};

// A position outside a collection.
class ORVANE_PLATFORM_EXPORT IndexOutOfRangeException : public Exception {
public:
    // The exception with the platform's default message of its kind.
    IndexOutOfRangeException();
    // The constructors of Exception.
    using Exception::Exception;
};

// A value read as a kind it does not hold.
class ORVANE_PLATFORM_EXPORT InvalidCastException : public Exception {
public:
    // The exception with the platform's default message of its kind.
    InvalidCastException();
    // The constructors of Exception.
    using Exception::Exception;
};

// A number that the target type cannot hold (a double beyond the range of
// Decimal, a NaN or an infinity converted to Decimal).
class ORVANE_PLATFORM_EXPORT OverflowException : public Exception {
public:
    // The exception with the platform's default message of its kind.
    OverflowException();
    // The constructors of Exception.
    using Exception::Exception;
};

// A file that does not exist.
class ORVANE_PLATFORM_EXPORT FileNotFoundException : public Exception {
public:
    // The exception with the platform's default message of its kind.
    FileNotFoundException();
    // The constructors of Exception.
    using Exception::Exception;
};

}  // namespace Orvane::Platform
