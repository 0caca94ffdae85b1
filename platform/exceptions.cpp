// The public layer's exceptions and their messages, kept as text that building never fails on.
#include <orvane/platform/exceptions.h>

namespace Orvane::Platform {

namespace {

// A message that is not valid UTF-8 is read byte by byte instead, so that
// building an exception never fails on its own text.
String MessageText(const std::string& in_Utf8Message) {
    try {
        return FromUtf8(in_Utf8Message);
    } catch (const Exception&) {
        return FromLatin1(in_Utf8Message);
    }
}

}  // namespace

Exception::Exception(const std::string& in_Utf8Message) : Exception(MessageText(in_Utf8Message)) {}

Exception::Exception(const char* in_Utf8Message) : Exception(std::string(in_Utf8Message ? in_Utf8Message : "")) {}

Exception::Exception(String in_Message) : m_Message(std::move(in_Message)), m_Utf8(ToUtf8(m_Message)) {}

const char* Exception::what() const noexcept { return m_Utf8.c_str(); }

const String& Exception::Message() const noexcept { return m_Message; }

ApplicationException::ApplicationException() : Exception("Error in the application.") {}
ArgumentException::ArgumentException() : Exception("Value does not fall within the expected range.") {}
ArgumentNullException::ArgumentNullException() : ArgumentException("Value cannot be null.") {}
ArgumentOutOfRangeException::ArgumentOutOfRangeException()
    : ArgumentException("Specified argument was out of the range of valid values.") {}
IndexOutOfRangeException::IndexOutOfRangeException() : Exception("Index was outside the bounds of the array.") {}
InvalidCastException::InvalidCastException() : Exception("Specified cast is not valid.") {}
OverflowException::OverflowException() : Exception("Arithmetic operation resulted in an overflow.") {}
FileNotFoundException::FileNotFoundException() : Exception("Unable to find the specified file.") {}

}  // namespace Orvane::Platform
