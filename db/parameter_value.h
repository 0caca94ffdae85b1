// The statement observer's text of a prepared statement's parameter, and the check of a parameter before it is sent.
#pragma once

#include <string>

#include "db/gparameter.h"

namespace Orvane::DB {

// Appends the parameter as the statement observer sees it: NULL, or a string
// literal (the quotes in a text doubled): a number as its shortest text that
// reads back as the same value, a timestamp as YYYY-MM-DD HH:MM:SS followed
// by the fraction's digits up to the last one that is not 0.
void AppendParameterLiteral(const GParameter& in_Parameter, std::string& io_Text);

// Null when the value can be sent as it is; otherwise what is wrong with it,
// as the start of a log record: a text longer than a varying text's length
// word can count, or a float or double that is not a finite number (Firebird
// 3 would store NaN or an infinity given in its own type, a value that no
// literal makes and that its comparisons and arithmetic do not handle). A
// timestamp outside Firebird's range is refused by the server itself.
const char* ParameterValueProblem(const GParameter& in_Parameter);

}  // namespace Orvane::DB
