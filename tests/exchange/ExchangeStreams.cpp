/*
 * Puts expected streams together from small byte pieces and runs exchanges over memory. The piece
 * builders return byte vectors which + and += join, so that a test can spell out a stream in
 * reading order. StoreExchange and LoadExchange set up a file, an archive and an exchange for the
 * time of one callback, and LoadExchangeFailure turns an archive error into its cause. Mutate
 * draws its damage from the caller's generator, so a seed repeats it.
 */
#include "tests/exchange/ExchangeStreams.h"

#include <algorithm>
#include <cstring>

Bytes operator+(Bytes first, const Bytes& second)
{
    return first += second;
}

Bytes& operator+=(Bytes& first, const Bytes& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

namespace {

template <class T>
Bytes Raw(T value)
{
    // Copies the value as it lies in memory: little-endian on such a machine, and 4 bytes for a
    // long where long has 32 bits, as on Windows.
    Bytes bytes(sizeof(value));
    memcpy(bytes.data(), &value, sizeof(value));
    return bytes;
}

} // namespace

Bytes Text(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

Bytes Str(const std::string& text)
{
    return Bytes{static_cast<BYTE>(text.size())} + Text(text);
}

Bytes Byte(BYTE value)
{
    return Bytes{value};
}

Bytes Word(WORD value)
{
    return Bytes{LOBYTE(value), HIBYTE(value)};
}

Bytes Long(long value)
{
    return Raw(value);
}

Bytes Bool(bool value)
{
    return Long(value ? 1 : 0);
}

Bytes Double(double value)
{
    return Raw(value);
}

Bytes Count(DWORD count)
{
    // 0xFFFF announces the long form and so cannot be a short count: 0xFFFE gives FE FF, but
    // 0xFFFF gives FF FF FF FF 00 00.
    return count < 0xFFFF ? Word(static_cast<WORD>(count)) : Word(0xFFFF) + Long(static_cast<long>(count));
}

Bytes Marker(long schema)
{
    return Bytes{0xBF, 0xAD, 0xF0, 0x0F} + Long(schema);
}

Bytes NewClassTag(const std::string& name, WORD schema)
{
    return Word(0xFFFF) + Word(schema) + Word(static_cast<WORD>(name.size())) + Text(name);
}

Bytes ClassIndex(WORD index)
{
    // The high bit marks a class: index 3 becomes 0x8003, stored as 03 80.
    return Word(static_cast<WORD>(0x8000 | index));
}

Bytes StoreExchange(const ExchangeAction& exchange)
{
    CMemFile file;
    {
        CArchive archive(&file, CArchive::store);
        CGRZPropExchangeArchive px(archive);
        exchange(&px);
        // Flushes the archive before the file gives up its bytes below.
        archive.Close();
    }
    return file.Detach();
}

void LoadExchange(const Bytes& bytes, const ExchangeAction& exchange)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive archive(&file, CArchive::load);
    CGRZPropExchangeArchive px(archive);
    exchange(&px);
}

int LoadExchangeFailure(const Bytes& bytes, const ExchangeAction& exchange)
{
    try
    {
        LoadExchange(bytes, exchange);
    }
    catch (const CArchiveException& error)
    {
        return error.m_cause;
    }
    return kNoFailure;
}

Bytes Mutate(const Bytes& bytes, std::mt19937& random)
{
    Bytes mutated = bytes;
    // Gives 0 to below - 1. below must not be 0, as below - 1 would wrap around.
    auto pick = [&](size_t below) { return std::uniform_int_distribution<size_t>(0, below - 1)(random); };
    // Bytes that mean something to a reader: ends of counts, tags and prefixes.
    const BYTE telling[] = {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF};
    auto randomByte = [&]() {
        return pick(2) ? telling[pick(sizeof(telling))] : static_cast<BYTE>(pick(256));
    };
    for (size_t edits = 1 + pick(3); edits > 0; --edits)
    {
        // An empty stream can only be inserted into; the other edits need a byte to work on.
        size_t kind = mutated.empty() ? 2 : pick(4);
        size_t at = mutated.empty() ? 0 : pick(mutated.size());
        switch (kind)
        {
        case 0:
            mutated[at] ^= static_cast<BYTE>(1u << pick(8));
            break;
        case 1:
            mutated[at] = randomByte();
            break;
        case 2:
            for (size_t count = 1 + pick(8); count > 0; --count)
                mutated.insert(mutated.begin() + static_cast<std::ptrdiff_t>(at), randomByte());
            break;
        default:
            // Deletes 1 to 8 bytes, but stops at the end: with 10 bytes, at = 7 and a pick of 5,
            // min(10, 13) leaves 3 to delete.
            mutated.erase(mutated.begin() + static_cast<std::ptrdiff_t>(at),
                          mutated.begin() + static_cast<std::ptrdiff_t>(std::min(mutated.size(), at + 1 + pick(8))));
            break;
        }
    }
    return mutated;
}
