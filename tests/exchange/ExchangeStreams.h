// Helpers of the exchange tests: stored bytes written out by hand, and exchanges run
// over a memory file in either direction.
#pragma once

#include "report/model/PropExchange.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

using Bytes = std::vector<BYTE>;
using ExchangeAction = std::function<void(CGRZPropExchange* px)>;

Bytes operator+(Bytes first, const Bytes& second);
Bytes& operator+=(Bytes& first, const Bytes& second);

// Pieces of a stream, little-endian.
Bytes Text(const std::string& text);  // the characters alone
Bytes Str(const std::string& text);   // a CString below 255 characters: 1-byte length, characters
Bytes Byte(BYTE value);
Bytes Word(WORD value);
Bytes Long(long value);
Bytes Bool(bool value);
Bytes Double(double value);
Bytes Count(DWORD count);                                     // a stream count
Bytes Marker(long schema = GRZ_REPORT_SCHEMA);               // the schema marker and schema
Bytes NewClassTag(const std::string& name, WORD schema = 34); // a class written in full
Bytes ClassIndex(WORD index);                                 // a class written before

// Runs `exchange` on a storing archive exchange and returns the bytes written.
Bytes StoreExchange(const ExchangeAction& exchange);
// Runs `exchange` on a loading archive exchange over `bytes`; archive errors pass through.
void LoadExchange(const Bytes& bytes, const ExchangeAction& exchange);

// One to three random edits of a stream: a flipped bit, a byte replaced, bytes
// inserted or bytes deleted.
Bytes Mutate(const Bytes& bytes, std::mt19937& random);

const int kNoFailure = -1;
// The cause of the archive error that loading throws, or kNoFailure.
int LoadExchangeFailure(const Bytes& bytes, const ExchangeAction& exchange);

// Checks that a test leaves no report data object alive that it did not find.
class ExchangeTest : public ::testing::Test
{
protected:
    void SetUp() override { m_liveAtStart = CGRZReportDataAllocator::GetLiveCount(); }
    void TearDown() override { EXPECT_EQ(CGRZReportDataAllocator::GetLiveCount(), m_liveAtStart); }

    long m_liveAtStart = 0;
};
