#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Little-endian access to a byte image with bounds checks. A cursor that runs out of room fails and
// stays failed: every later read gives 0 and every later write is dropped, so a caller can check once
// at the end of a record instead of after every field.

class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> bytes, std::size_t position = 0)
        : m_bytes(bytes), m_position(position), m_ok(position <= bytes.size())
    {
    }

    [[nodiscard]] bool Ok() const { return m_ok; }
    [[nodiscard]] bool Has(std::size_t count) const { return m_ok && count <= m_bytes.size() - m_position; }

    uint8_t U8()
    {
        if (!Take(1))
            return 0;
        return m_bytes[m_position - 1];
    }
    uint16_t U16()
    {
        if (!Take(2))
            return 0;
        return static_cast<uint16_t>(m_bytes[m_position - 2] | (m_bytes[m_position - 1] << 8));
    }
    // The next `count` bytes; empty when they are not all there.
    std::span<const uint8_t> Bytes(std::size_t count)
    {
        if (!Take(count))
            return {};
        return m_bytes.subspan(m_position - count, count);
    }

private:
    [[nodiscard]] bool Take(std::size_t count)
    {
        if (!Has(count)) {
            m_ok = false;
            return false;
        }
        m_position += count;
        return true;
    }

    std::span<const uint8_t> m_bytes;
    std::size_t m_position;
    bool m_ok;
};

class ByteWriter {
public:
    explicit ByteWriter(std::span<uint8_t> bytes) : m_bytes(bytes) {}

    [[nodiscard]] bool Ok() const { return m_ok; }
    [[nodiscard]] std::size_t Position() const { return m_position; }

    void U8(uint8_t value)
    {
        if (Take(1))
            m_bytes[m_position - 1] = value;
    }
    void U16(uint16_t value)
    {
        if (!Take(2))
            return;
        m_bytes[m_position - 2] = static_cast<uint8_t>(value & 0xFF);
        m_bytes[m_position - 1] = static_cast<uint8_t>(value >> 8);
    }
    // Writes at an earlier or later position without moving the cursor (offset tables).
    void U16At(std::size_t position, uint16_t value)
    {
        if (!m_ok || position > m_bytes.size() || m_bytes.size() - position < 2) {
            m_ok = false;
            return;
        }
        m_bytes[position] = static_cast<uint8_t>(value & 0xFF);
        m_bytes[position + 1] = static_cast<uint8_t>(value >> 8);
    }
    void Zeros(std::size_t count)
    {
        if (!Take(count))
            return;
        for (std::size_t i = m_position - count; i < m_position; ++i)
            m_bytes[i] = 0;
    }

private:
    [[nodiscard]] bool Take(std::size_t count)
    {
        if (!m_ok || count > m_bytes.size() - m_position) {
            m_ok = false;
            return false;
        }
        m_position += count;
        return true;
    }

    std::span<uint8_t> m_bytes;
    std::size_t m_position = 0;
    bool m_ok = true;
};
