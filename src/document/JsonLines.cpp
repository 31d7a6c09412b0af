/*
 * Reads JSON text into a JsonValue tree that records, for every value, the line it stands on. The
 * nlohmann SAX parser pulls characters through CountingIterator, which updates a TextPosition
 * shared with TreeBuilder. Each parser event therefore finds the current token's line ready to
 * stamp on the value it makes. TreeBuilder keeps a stack of open objects and arrays, puts each
 * finished value into its parent, and stops the parse at the first limit it meets by returning
 * false. ReadJsonLines checks the text's size first, then turns the builder's first error, or a
 * failed parse, into a JsonReadError with a line.
 */
#include "document/JsonLines.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iterator>
#include <optional>
#include <set>

namespace {

// Where the parser is in the text: it reads through this iterator one character at a time, so the line
// of the last character that is not white space is the line of the token it has just finished.
struct TextPosition {
    // This counts the newlines consumed so far, starting at 1; tokenLine lags behind it over white
    // space.
    int line = 1;
    int tokenLine = 1;
};

class CountingIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    CountingIterator() = default;
    CountingIterator(const char* at, TextPosition* position) : m_at(at), m_position(position) {}

    reference operator*() const { return *m_at; }
    CountingIterator& operator++()
    {
        // Each character is judged as it is left behind. On "1\n" the newline moves `line` on, but
        // tokenLine stays on the line of the 1.
        const char c = *m_at;
        if (c == '\n')
            ++m_position->line;
        else if (c != ' ' && c != '\t' && c != '\r')
            m_position->tokenLine = m_position->line;
        ++m_at;
        return *this;
    }
    CountingIterator operator++(int)
    {
        // The copy shares the same TextPosition, so the position is updated once per character
        // either way.
        CountingIterator before = *this;
        ++*this;
        return before;
    }
    // Only the place in the text is compared; both ends of a range point at one TextPosition.
    friend bool operator==(const CountingIterator& a, const CountingIterator& b) { return a.m_at == b.m_at; }

private:
    const char* m_at = nullptr;
    TextPosition* m_position = nullptr;
};

// The line is one plus the number of newlines before the offset. An offset past the end is
// clamped, so an error there lands on the last line.
int LineAt(std::string_view text, std::size_t offset)
{
    const std::size_t end = std::min(offset, text.size());
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}

// Builds the tree from the parser's events; refuses what the format refuses.
class TreeBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit TreeBuilder(const TextPosition& position) : m_position(position) {}

    bool null() override { return Add(JsonValue::Null{}); }
    bool boolean(bool value) override { return Add(value); }
    // A negative integer arrives here and is kept as int64_t; the handler below takes the other
    // integers as uint64_t.
    bool number_integer(number_integer_t value) override { return Add(static_cast<int64_t>(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Add(static_cast<uint64_t>(value)); }
    bool number_float(number_float_t value, const string_t&) override { return Add(static_cast<double>(value)); }
    bool string(string_t& value) override
    {
        if (value.size() > kMostJsonStringBytes)
            return Fail("a text longer than " + std::to_string(kMostJsonStringBytes) + " bytes");
        return Add(std::move(value));
    }
    bool binary(binary_t&) override { return Fail("binary data"); }

    bool start_object(std::size_t) override { return Open(JsonMembers{}); }
    bool start_array(std::size_t) override { return Open(JsonItems{}); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(string_t& name) override
    {
        // key() is only called inside an object, so an open frame exists. Its set holds only the
        // names seen in that object, so "a" may repeat in sibling objects.
        Frame& frame = m_open.back();
        if (name.size() > kMostJsonStringBytes)
            return Fail("a name longer than " + std::to_string(kMostJsonStringBytes) + " bytes");
        if (!frame.names.insert(name).second)
            return Fail("the name \"" + name + "\" appears twice in one object");
        m_key = std::move(name);
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) override
    {
        if (!m_error) {
            m_errorOffset = position;
            // Without the library's "[json.exception...] " tag, which says nothing to a person.
            const std::string text = error.what();
            const std::size_t tag = text.find("] ");
            m_error = JsonReadError{0, tag == std::string::npos ? text : text.substr(tag + 2)};
        }
        return false;
    }

    std::optional<JsonReadError> Error() const { return m_error; }
    std::size_t ErrorOffset() const { return m_errorOffset; }
    JsonValue Take() { return std::move(m_root); }

private:
    struct Frame {
        JsonValue value;
        std::string key;  // the name this value goes under in its parent object
        // These are the names already used in this object, checked by key() to refuse duplicates.
        std::set<std::string> names;
    };

    bool Fail(std::string reason)
    {
        // Refusals are placed at the line of the token just read, not by offset.
        m_error = JsonReadError{m_position.tokenLine, std::move(reason)};
        return false;
    }

    template <typename T>
    bool Add(T&& value)
    {
        // The pending name is moved out, so each name goes to one value only; inside arrays it is
        // empty and unused.
        return Place(JsonValue{std::forward<T>(value), m_position.tokenLine}, std::move(m_key));
    }

    bool Place(JsonValue&& value, std::string&& key)
    {
        // Every value counts, containers included, since Close places them too: "[1,2]" counts as
        // three values.
        if (++m_values > kMostJsonValues)
            return Fail("more than " + std::to_string(kMostJsonValues) + " values");
        // When nothing is open, this value is the whole document.
        if (m_open.empty()) {
            m_root = std::move(value);
            return true;
        }
        JsonValue& parent = m_open.back().value;
        if (auto* members = std::get_if<JsonMembers>(&parent.value))
            members->push_back(JsonMember{std::move(key), std::move(value)});
        else
            std::get<JsonItems>(parent.value).push_back(std::move(value));
        return true;
    }

    template <typename T>
    bool Open(T&& container)
    {
        // The check comes before the push: with kMostJsonDepth at 10, the tenth nested container
        // opens and the eleventh is refused.
        if (static_cast<int>(m_open.size()) >= kMostJsonDepth)
            return Fail("nesting deeper than " + std::to_string(kMostJsonDepth) + " levels");
        // The container takes the pending name now, because that name belongs to it and later
        // names belong to its members. Its line is the line of its opening bracket.
        m_open.push_back(Frame{JsonValue{std::forward<T>(container), m_position.tokenLine}, std::move(m_key), {}});
        return true;
    }

    bool Close()
    {
        // A container goes into its parent only when it closes, after all its members, so it is
        // counted after its contents.
        Frame frame = std::move(m_open.back());
        m_open.pop_back();
        return Place(std::move(frame.value), std::move(frame.key));
    }

    const TextPosition& m_position;
    std::vector<Frame> m_open;
    std::string m_key;
    JsonValue m_root;
    std::optional<JsonReadError> m_error;
    std::size_t m_errorOffset = 0;
    std::size_t m_values = 0;
};

}  // namespace

std::variant<JsonValue, JsonReadError> ReadJsonLines(std::string_view text)
{
    if (text.size() > kMostJsonBytes)
        return JsonReadError{1, "the document is longer than " + std::to_string(kMostJsonBytes) + " bytes"};
    TextPosition position;
    TreeBuilder builder(position);
    const CountingIterator begin(text.data(), &position);
    const CountingIterator end(text.data() + text.size(), &position);
    // Both iterators point at `position`, which advances as the parser moves through `begin`.
    const bool parsed = nlohmann::json::sax_parse(begin, end, &builder);
    if (std::optional<JsonReadError> error = builder.Error()) {
        // The parser's own errors come with an offset; the refusals above with the token's line.
        if (error->line == 0)
            error->line = LineAt(text, builder.ErrorOffset());
        return *error;
    }
    // A failed parse with no recorded error gets a general reason at the last token's line.
    if (!parsed)
        return JsonReadError{position.tokenLine, "the text is not JSON"};
    return builder.Take();
}
