// The codes that statement classification gives to a statement's first word.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace Orvane::DB {

// The code that statement classification gives a word.
enum EKeyword : std::uint32_t {
    kw_no_space = 0,  // the text holds no space
    kw_create = 1,
    kw_drop = 2,
    kw_delete = 3,
    kw_insert = 4,
    kw_update = 5,
    kw_select = 6,
    kw_table = 7,
    kw_database = 8,
    kw_other = 9,  // a word the keyword table does not hold
};

// Upper-case word to keyword code.
using KeywordTable = std::unordered_map<std::string, EKeyword>;

}  // namespace Orvane::DB
