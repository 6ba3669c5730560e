/*
 * Exercises FindResourceNote, which walks an ELF-style note segment and returns the descriptor of
 * the one note with the resource name and type. Each note is a header of three 32-bit words (name
 * size, descriptor size, type), followed by the name and the descriptor, each padded to the
 * alignment. The helpers build such segments byte by byte in host byte order. A search ends one of
 * three ways: an error for a damaged segment, an empty optional when no note matches, or a view of
 * the script. The well-formed cases check matching and alignment; the damaged ones check that the
 * detail says which part does not fit.
 */
#include "host/resource_format/resource_note.h"

#include "support/row_name.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;
using NoteSearch = host::Result<std::optional<std::string_view>>;

// What a search came to, as the cases name it.
enum class Outcome { Found, Absent, Damaged };

// A failed Result is Damaged; a success holding no value is Absent.
Outcome OutcomeOf(const NoteSearch& search) {
    if (!search) return Outcome::Damaged;
    return *search ? Outcome::Found : Outcome::Absent;
}

// Gives empty text for both a damaged and an absent search, so the script check tells only Found
// cases apart.
std::string_view ScriptOf(const NoteSearch& search) { return search ? search->value_or("") : ""; }

void AppendWord(Bytes& bytes, std::uint32_t word) {
    // memcpy keeps the host's byte order, which is the order the search reads the words in.
    unsigned char raw[4];
    std::memcpy(raw, &word, sizeof raw);
    bytes.insert(bytes.end(), raw, raw + 4);
}

void PadTo(Bytes& bytes, std::size_t alignment) {
    while (bytes.size() % alignment != 0) bytes.push_back(0);
}

// One note as a linker lays it out. `name` is stored with its NUL.
struct Note {
    std::string name;
    std::uint32_t type;
    std::string descriptor;
    // False leaves the last descriptor unpadded, since a segment may end right after it.
    bool padEnd = true;
};

Bytes Segment(const std::vector<Note>& notes, std::size_t alignment) {
    Bytes bytes;
    for (const Note& note : notes) {
        // The stored size counts the NUL pushed after the name: "GNU" gives 4.
        AppendWord(bytes, static_cast<std::uint32_t>(note.name.size() + 1));
        AppendWord(bytes, static_cast<std::uint32_t>(note.descriptor.size()));
        AppendWord(bytes, note.type);
        bytes.insert(bytes.end(), note.name.begin(), note.name.end());
        bytes.push_back(0);
        // With alignment 4, a BuildId note is 12 header bytes, 4 name bytes needing no padding and
        // 20 descriptor bytes: 36 in all.
        PadTo(bytes, alignment);
        bytes.insert(bytes.end(), note.descriptor.begin(), note.descriptor.end());
        if (note.padEnd) PadTo(bytes, alignment);
    }
    return bytes;
}

// Writes only a header, so a damaged case can claim sizes that the bytes behind it do not have.
Bytes Header(std::uint32_t nameSize, std::uint32_t descriptorSize, std::uint32_t type) {
    Bytes bytes;
    AppendWord(bytes, nameSize);
    AppendWord(bytes, descriptorSize);
    AppendWord(bytes, type);
    return bytes;
}

const std::string Ours(host::ResourceNoteName);
constexpr std::uint32_t OurType = host::ResourceNoteType;
// A GNU build-id note with a 20-byte descriptor, the kind of other note a real segment also holds.
const Note BuildId{"GNU", 3, std::string(20, '\x5a')};

struct WellFormedCase {
    const char* name;
    std::vector<Note> notes;
    std::size_t alignment;
    Outcome outcome;
    std::string script;
    std::size_t readAlignment = 0;  // 0: as laid out
    friend void PrintTo(const WellFormedCase& c, std::ostream* out) { *out << c.name; }
};

class WellFormedSegment : public testing::TestWithParam<WellFormedCase> {};

TEST_P(WellFormedSegment, FindsOnlyTheResourceNote) {
    const auto& c = GetParam();
    Bytes bytes = Segment(c.notes, c.alignment);
    // readAlignment lets a case lay the segment out at one alignment and search at another. "Odd
    // alignment read as four" builds at 4 and reads at 1, which must give the same result as 4.
    auto search = host::FindResourceNote(bytes, c.readAlignment ? c.readAlignment : c.alignment);
    EXPECT_EQ(OutcomeOf(search), c.outcome) << search.detail();
    EXPECT_EQ(ScriptOf(search), c.script);
    // A found or absent note leaves the detail empty; only damage writes one.
    EXPECT_EQ(search.detail(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Notes, WellFormedSegment,
    testing::Values(
        WellFormedCase{"alone", {{Ours, OurType, "MENU 1\nEND\n"}}, 4, Outcome::Found, "MENU 1\nEND\n"},
        WellFormedCase{"after a build id", {BuildId, {Ours, OurType, "abc"}}, 4, Outcome::Found, "abc"},
        WellFormedCase{"before a build id", {{Ours, OurType, "abcde"}, BuildId}, 4, Outcome::Found, "abcde"},
        WellFormedCase{"eight-byte aligned", {BuildId, {Ours, OurType, "xyz"}, BuildId}, 8, Outcome::Found, "xyz"},
        WellFormedCase{"empty descriptor", {{Ours, OurType, ""}}, 4, Outcome::Found, ""},
        WellFormedCase{"last padding left out", {BuildId, {Ours, OurType, "12345", false}}, 4, Outcome::Found,
                       "12345"},
        WellFormedCase{"odd alignment read as four", {BuildId, {Ours, OurType, "ab"}}, 4, Outcome::Found, "ab", 1},
        WellFormedCase{"empty segment", {}, 4, Outcome::Absent, ""},
        WellFormedCase{"other notes only", {BuildId, BuildId}, 4, Outcome::Absent, ""},
        WellFormedCase{"our name, other type", {{Ours, OurType + 1, "abc"}}, 4, Outcome::Absent, ""},
        WellFormedCase{"longer name", {{Ours + "X", OurType, "abc"}}, 4, Outcome::Absent, ""},
        WellFormedCase{"shorter name", {{Ours.substr(0, Ours.size() - 1), OurType, "abc"}}, 4, Outcome::Absent,
                       ""}),
    testing_support::ByRowName());

TEST(ResourceNoteTest, NameMustEndInItsNul) {
    // namesz covers the ten letters but no terminator.
    Bytes bytes = Header(static_cast<std::uint32_t>(Ours.size()), 4, OurType);
    bytes.insert(bytes.end(), Ours.begin(), Ours.end());
    PadTo(bytes, 4);
    bytes.insert(bytes.end(), {'a', 'b', 'c', 'd'});
    // With no NUL inside namesz the name is not ours, so the note is passed over as Absent rather
    // than reported as Damaged.
    EXPECT_EQ(OutcomeOf(host::FindResourceNote(bytes, 4)), Outcome::Absent);
}

struct DamagedCase {
    const char* name;
    Bytes bytes;
    std::string problem;
    friend void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.name; }
};

class DamagedSegment : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedSegment, SaysWhatDoesNotFit) {
    const auto& c = GetParam();
    auto search = host::FindResourceNote(c.bytes, 4);
    EXPECT_EQ(OutcomeOf(search), Outcome::Damaged);
    EXPECT_EQ(search.error(), host::ResourceError::DamagedNote);
    EXPECT_NE(search.detail().find(c.problem), std::string::npos) << search.detail();
}

Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Puts the ten-letter name after a header, zero-padded or cut to paddedNameSize. 12 is the 11
// bytes of name and NUL padded to 4; 11 leaves that padding out.
Bytes WithName(Bytes header, std::size_t paddedNameSize) {
    Bytes name(Ours.begin(), Ours.end());
    name.resize(paddedNameSize, 0);
    return Concat(std::move(header), name);
}

// The largest 32-bit size, so adding it to an offset overflows 32 bits; the search must still
// report the overrun.
constexpr std::uint32_t Huge = std::numeric_limits<std::uint32_t>::max();

// In the second case, offset 36 is where the note after one 36-byte BuildId starts; only 8 bytes
// remain there, short of a 12-byte header. A second matching note makes the segment damaged rather
// than being ignored.
INSTANTIATE_TEST_SUITE_P(
    Notes, DamagedSegment,
    testing::Values(
        DamagedCase{"header cut short", Bytes{11, 0, 0, 0, 0, 0}, "note header is cut short"},
        DamagedCase{"header cut short after a note", Concat(Segment({BuildId}, 4), Bytes(8, 0)),
                    "note header is cut short (note at offset 36)"},
        DamagedCase{"name past the end", Header(40, 0, OurType), "name runs past its segment"},
        DamagedCase{"huge name size", Header(Huge, 0, OurType), "name runs past its segment"},
        DamagedCase{"descriptor past the end", WithName(Header(11, 5, OurType), 12), "descriptor runs past"},
        DamagedCase{"huge descriptor size", WithName(Header(11, Huge, OurType), 12), "descriptor runs past"},
        DamagedCase{"name padding missing", WithName(Header(11, 0, OurType), 11), "descriptor runs past"},
        DamagedCase{"two resource notes", Segment({{Ours, OurType, "a"}, BuildId, {Ours, OurType, "b"}}, 4),
                    "second resource note"}),
    testing_support::ByRowName());

}  // namespace
