#include <orvane/core/gbuffer.h>

#include <gtest/gtest.h>

#include <numeric>

namespace {

using Orvane::Vendra::GIBuffer;
using Orvane::Vendra::GOBuffer;
using Orvane::Vendra::GSString;

std::vector<std::uint8_t> Sequence(std::size_t in_Count, std::uint8_t in_First = 1) {
    std::vector<std::uint8_t> out(in_Count);
    std::iota(out.begin(), out.end(), in_First);
    return out;
}

TEST(GIBufferTest, WriteAcrossABlockBoundaryStartsANewBlock) {
    constexpr std::uint32_t kBlock = 8;
    GIBuffer buffer(kBlock);
    const auto bytes = Sequence(kBlock + 3);
    buffer.Write(bytes.data(), kBlock + 3);
    EXPECT_EQ(buffer.BlockCount(), 2u);
    EXPECT_EQ(buffer.Position(), 3u);
    EXPECT_EQ(buffer.Total(), kBlock + 3);
    EXPECT_EQ(buffer.Bytes(), bytes);
}

TEST(GIBufferTest, ExactRoomFillsTheBlockAndOnlyTheNextWriteAddsOne) {
    GIBuffer buffer(4);
    const auto bytes = Sequence(5);
    buffer.Write(bytes.data(), 4);
    EXPECT_EQ(buffer.BlockCount(), 1u);
    EXPECT_EQ(buffer.Position(), 4u);
    buffer.Write(bytes.data() + 4, 1);
    EXPECT_EQ(buffer.BlockCount(), 2u);
    EXPECT_EQ(buffer.Bytes(), bytes);
}

TEST(GIBufferTest, NullSourceWritesZerosInEveryBlock) {
    GIBuffer buffer(4);
    const std::uint8_t one = 0xAA;
    buffer.Write(&one, 1).Write(nullptr, 6).Write(&one, 1);
    EXPECT_EQ(buffer.Bytes(), (std::vector<std::uint8_t>{0xAA, 0, 0, 0, 0, 0, 0, 0xAA}));
}

TEST(GIBufferTest, ZeroBytesChangeNothingButMarkTheBufferWritten) {
    GIBuffer buffer(4);
    EXPECT_FALSE(buffer.Written());
    buffer.Write(nullptr, 0);
    EXPECT_TRUE(buffer.Written());
    EXPECT_EQ(buffer.Total(), 0u);
    EXPECT_EQ(buffer.Position(), 0u);
    EXPECT_TRUE(buffer.Bytes().empty());
}

TEST(GIBufferTest, StringIsLengthThenBytes) {
    GIBuffer buffer;
    buffer.WriteString(GSString("ID"));
    EXPECT_EQ(buffer.Bytes(), (std::vector<std::uint8_t>{2, 0, 0, 0, 'I', 'D'}));
}

TEST(GIBufferTest, ZeroBlockSizeFallsBackToTheDefault) {
    GIBuffer buffer(0);
    EXPECT_EQ(buffer.BlockSize(), GIBuffer::kDefaultBlockSize);
    const auto bytes = Sequence(10);
    buffer.Write(bytes.data(), 10);
    EXPECT_EQ(buffer.Bytes(), bytes);
}

TEST(GOBufferTest, ReadsAndSkips) {
    const std::vector<std::uint8_t> stream = {1, 2, 3, 4, 5};
    GOBuffer in(stream);
    std::uint8_t two[2] = {};
    in.Read(two, 2).Read(nullptr, 1);
    EXPECT_EQ(two[0], 1);
    EXPECT_EQ(two[1], 2);
    EXPECT_EQ(in.Position(), 3u);
    in.Read(two, 2);
    EXPECT_EQ(two[0], 4);
    EXPECT_FALSE(in.Failed());
    EXPECT_EQ(in.Remaining(), 0u);
}

TEST(GOBufferTest, ReadPastTheEndCopiesNothingAndFails) {
    const std::vector<std::uint8_t> stream = {1, 2, 3};
    GOBuffer in(stream);
    std::uint8_t four[4] = {9, 9, 9, 9};
    in.Read(four, 4);
    EXPECT_TRUE(in.Failed());
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(four[0], 0);
    EXPECT_EQ(four[3], 0);
}

TEST(GOBufferTest, StringStopsAtZeroButPositionPassesAllItsBytes) {
    const std::vector<std::uint8_t> stream = {4, 0, 0, 0, 'a', 0, 'b', 'c', 'Z'};
    GOBuffer in(stream);
    GSString text("old");
    in.ReadString(text);
    EXPECT_EQ(text, GSString("a"));
    EXPECT_EQ(in.Position(), 8u);
    EXPECT_FALSE(in.Failed());
}

TEST(GOBufferTest, StringLongerThanTheStreamFailsWithoutAllocating) {
    const std::vector<std::uint8_t> stream = {0xFF, 0xFF, 0xFF, 0xFF, 'a'};
    GOBuffer in(stream);
    GSString text("old");
    in.ReadString(text);
    EXPECT_TRUE(in.Failed());
    EXPECT_TRUE(text.empty());
}

}  // namespace
