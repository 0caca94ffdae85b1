#include <gtest/gtest.h>

#include "db/gfirebird.h"

namespace {

using namespace Orvane::DB;

struct ClassifyCase {
    const char* text;
    EKeyword first;
    EKeyword second;
};

// The first and second word of statement texts; only the space separates words.
const ClassifyCase kCases[] = {
    {"select count(*) from rdb$relations", kw_select, kw_other},
    {"SELECT * FROM T", kw_select, kw_other},
    {"SeLeCt a from b", kw_select, kw_other},
    {"COMMIT", kw_no_space, kw_no_space},
    {"", kw_no_space, kw_no_space},
    {"TABLE x", kw_table, kw_no_space},
    {"DATABASE x", kw_database, kw_no_space},
    {"CREATE TABLE T (A INTEGER)", kw_create, kw_table},
    {"create table t (a integer)", kw_create, kw_table},
    {"CREATE DATABASE 'x.fdb'", kw_create, kw_database},
    {"DROP DATABASE x", kw_drop, kw_database},
    {"DROP DATABASE", kw_drop, kw_no_space},
    {"DROP TABLE T", kw_drop, kw_table},
    {"CREATE INDEX I ON T (A)", kw_create, kw_other},
    {"CREATE  TABLE T", kw_create, kw_other},  // two spaces: the second word is empty
    {"DELETE FROM T", kw_delete, kw_other},
    {"INSERT INTO T VALUES (1)", kw_insert, kw_other},
    {"UPDATE T SET A = 1", kw_update, kw_other},
    {" SELECT * FROM T", kw_other, kw_select},
    {"SELECT\n* FROM T", kw_other, kw_other},
    {"SELECT\t* FROM T", kw_other, kw_other},
    {"CREATE TABLE", kw_create, kw_no_space},
    {"CREATE TABLE\nT (A INTEGER)", kw_create, kw_other},
    {"ALTER TABLE T ADD B INTEGER", kw_other, kw_table},
    {"S\xc9LECT x", kw_other, kw_no_space},
};

TEST(ClassificationTest, FirstAndSecondWords) {
    const KeywordTable keywords = GFirebird::MakeKeywordTable();
    EXPECT_EQ(keywords.size(), 8u);
    for (const ClassifyCase& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GFirebird::Classify(keywords, Orvane::Vendra::GSString(c.text)), c.first);
        EXPECT_EQ(GFirebird::ClassifySecondWord(keywords, Orvane::Vendra::GSString(c.text)), c.second);
    }
}

TEST(ClassificationTest, TypeCodes) {
    struct Case {
        short code;
        EDataType type;
    };
    const Case cases[] = {
        {452, dt_text},          {453, dt_text},        {448, dt_varchar},
        {449, dt_varchar},       {500, dt_int16},       {501, dt_int16},
        {496, dt_int32},         {497, dt_int32},       {482, dt_float},
        {483, dt_float},         {480, dt_double},      {481, dt_double},
        {510, dt_datetime},      {511, dt_datetime},    {1, dt_decimal},
        {2, dt_decimal},         {3, dt_decimal},       {4, dt_raw},
        {0, dt_unsupported},     {5, dt_unsupported},   {-1, dt_unsupported},
        {520, dt_unsupported},   {540, dt_unsupported}, {550, dt_unsupported},
        {560, dt_time},          {561, dt_time},        {570, dt_datetime},
        {571, dt_datetime},      {580, dt_int64},       {581, dt_int64},
        {32764, dt_boolean},     {32765, dt_boolean},   {530, dt_unsupported},
        {32766, dt_unsupported},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GFirebird::ToDataType(c.code), c.type) << c.code;
    }
}

}  // namespace
