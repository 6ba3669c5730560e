// The help library's sources against the program's help tables: every panel the program
// can ask for has exactly one keyword carrying its number, and every page, anchor and
// link that the project or the pages name exists.
#include "resources/executable_resources.h"

#include <gtest/gtest.h>

#include "messages/message_catalogue.h"
#include "resources/message_ids.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The program's main help table, the same id the resources test checks.
constexpr int HelpTableId = 10000;

// Built once from the QUORVEL_HELP_PROJECT macro on first use.
const fs::path& ProjectFile() {
    static const fs::path path = QUORVEL_HELP_PROJECT;
    return path;
}

// Pages are looked up next to the project file.
fs::path HelpFolder() { return ProjectFile().parent_path(); }

std::string ReadText(const fs::path& path) {
    // Binary mode keeps the bytes as they are. A file that cannot be opened yields an empty
    // string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string WithoutComments(std::string text) {
    // The lazy match stops each comment at its own "-->". [\s\S] also crosses line breaks, which
    // '.' would not.
    static const std::regex comment("<!--[\\s\\S]*?-->");
    return std::regex_replace(text, comment, "");
}

std::string DecodeEntities(std::string text) {
    // &amp; comes last, so "&amp;lt;" becomes "&lt;" and not "<".
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, character] : entities) {
        // The search resumes one past the replaced spot, so a replaced character is not read again
        // as the start of an entity.
        for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
            text.replace(at, std::string(entity).size(), character);
    }
    return text;
}

using Attributes = std::map<std::string, std::string>;

// The attributes of every start tag with this name, in document order.
std::vector<Attributes> Elements(const std::string& text, const std::string& tag) {
    // The tag must be followed by whitespace or '>', so "keyword" does not match "keywords". Group
    // 1 holds the attribute text.
    const std::regex element("<" + tag + "(\\s[^>]*)?>");
    static const std::regex attribute("([A-Za-z_:][-A-Za-z0-9_:.]*)\\s*=\\s*\"([^\"]*)\"");
    std::vector<Attributes> found;
    for (std::sregex_iterator it(text.begin(), text.end(), element), end; it != end; ++it) {
        const std::string inside = (*it)[1].str();
        Attributes attributes;
        // Only double-quoted attributes are read. A repeated name keeps its last value.
        for (std::sregex_iterator a(inside.begin(), inside.end(), attribute); a != end; ++a)
            attributes[(*a)[1].str()] = DecodeEntities((*a)[2].str());
        found.push_back(std::move(attributes));
    }
    return found;
}

const std::string& Project() {
    // Read and stripped of comments once; every test shares the result.
    static const std::string text = WithoutComments(ReadText(ProjectFile()));
    return text;
}

// Every panel number of the program's help tables: the windows' general panels and the
// panels of their subtables.
std::set<int> ProgramPanels() {
    std::set<int> panels;
    const host::ResourceModule& module = ExecutableResources();
    const host::HelpTable* table = module.helpTable(HelpTableId);
    // An absent table yields no panels, which the first test reports.
    if (!table) return panels;
    for (const host::HelpTableRow& row : table->rows) {
        panels.insert(row.extendedPanel);
        if (const host::HelpSubtable* subtable = module.helpSubtable(row.subtable))
            for (const auto& [item, panel] : subtable->entries) panels.insert(panel);
    }
    return panels;
}

bool HasScheme(const std::string& link) {
    // A scheme such as "http:" at the start means the link leaves the help library.
    static const std::regex scheme("^[A-Za-z][A-Za-z0-9+.-]*:");
    return std::regex_search(link, scheme);
}

// The anchors a page offers: its id and name attributes.
std::set<std::string> Anchors(const fs::path& page) {
    // Whitespace is required before the name, so attributes like "data-id" are not taken as
    // anchors.
    static const std::regex anchor("\\s(?:id|name)\\s*=\\s*\"([^\"]*)\"");
    const std::string text = WithoutComments(ReadText(page));
    std::set<std::string> anchors;
    for (std::sregex_iterator it(text.begin(), text.end(), anchor), end; it != end; ++it)
        anchors.insert((*it)[1].str());
    return anchors;
}

// Empty when the reference (a file relative to base's folder, optionally with
// "#anchor") names an existing file and anchor; otherwise what is wrong with it.
std::string CheckLocalReference(const fs::path& base, const std::string& reference) {
    if (reference.empty()) return "empty reference";
    if (HasScheme(reference)) return "points outside the help library: " + reference;
    const std::size_t hash = reference.find('#');
    const std::string file = reference.substr(0, hash);
    const fs::path target = file.empty() ? base : base.parent_path() / file;
    if (!fs::is_regular_file(target)) return "no such file: " + target.string();
    if (hash == std::string::npos) return {};
    const std::string anchor = reference.substr(hash + 1);
    if (!Anchors(target).count(anchor)) return "no anchor '" + anchor + "' in " + target.string();
    return {};
}

// Only .html files directly in the help folder; subfolders are not searched.
std::vector<fs::path> HtmlPages() {
    std::vector<fs::path> pages;
    for (const auto& entry : fs::directory_iterator(HelpFolder()))
        if (entry.is_regular_file() && entry.path().extension() == ".html") pages.push_back(entry.path());
    return pages;
}

TEST(HelpContentTest, ProjectAndProgramHelpTablesAreThere) {
    ASSERT_TRUE(fs::is_regular_file(ProjectFile())) << ProjectFile();
    ASSERT_NE(ExecutableResources().helpTable(HelpTableId), nullptr);
    EXPECT_FALSE(ProgramPanels().empty());
}

TEST(HelpContentTest, EveryPanelHasExactlyOneKeywordWithANamedExistingPage) {
    const std::vector<Attributes> keywords = Elements(Project(), "keyword");
    // Each panel must have exactly one keyword whose id is the panel number. With zero or several
    // matches, the rest of the checks for that panel are skipped.
    for (int panel : ProgramPanels()) {
        SCOPED_TRACE("panel " + std::to_string(panel));
        std::vector<const Attributes*> matching;
        for (const Attributes& keyword : keywords) {
            auto id = keyword.find("id");
            if (id != keyword.end() && id->second == std::to_string(panel)) matching.push_back(&keyword);
        }
        EXPECT_EQ(matching.size(), 1u);
        if (matching.size() != 1) continue;
        const Attributes& keyword = *matching.front();
        const std::string name = keyword.count("name") ? keyword.at("name") : "";
        EXPECT_FALSE(name.empty()) << "keyword without a name";
        // ASSERT stops the whole test here, since at("ref") would throw otherwise.
        ASSERT_TRUE(keyword.count("ref")) << "keyword without a page";
        EXPECT_EQ(CheckLocalReference(ProjectFile(), keyword.at("ref")), "");
    }
}

// Ids must be unique across all keywords, including the message keywords. A keyword without an id
// is allowed.
TEST(HelpContentTest, KeywordIdsAreUniqueAndEveryKeywordHasANameAndAnExistingPage) {
    std::set<std::string> ids;
    for (const Attributes& keyword : Elements(Project(), "keyword")) {
        const std::string name = keyword.count("name") ? keyword.at("name") : "";
        SCOPED_TRACE("keyword '" + name + "'");
        EXPECT_FALSE(name.empty());
        if (keyword.count("id")) {
            EXPECT_TRUE(ids.insert(keyword.at("id")).second) << "id used twice";
        }
        ASSERT_TRUE(keyword.count("ref"));
        EXPECT_EQ(CheckLocalReference(ProjectFile(), keyword.at("ref")), "");
    }
    EXPECT_FALSE(ids.empty());
}

// F1 in a box asks for the help on its message by a keyword id; the messages a box can
// carry each have one, on the messages page.
TEST(HelpContentTest, EveryMessageOfABoxHasOneKeywordOnTheMessagesPage) {
    // The messages a message box can show. Each must have a help keyword.
    const std::uint16_t messages[] = {
        MessageId::ClassNameRequired,       MessageId::ShortNameRequired,        MessageId::CategoryRequired,
        MessageId::KindRequired,            MessageId::DisplayNameRequired,      MessageId::ClassNameHasSpaces,
        MessageId::ShortNameHasSpaces,      MessageId::ShortNameNotOneDirectory, MessageId::DriveNotValid,
        MessageId::DirectoryNotValid,       MessageId::DirectoryIsFile,          MessageId::NoTemplateAvailable,
        MessageId::FilesNotGenerated,       MessageId::TemplateFileNotOpened,    MessageId::OutputFileNotOpened,
        MessageId::FileNameLeavesDirectory, MessageId::GenerationCompleted,      MessageId::InvalidDefinitionFile,
        MessageId::DefinitionFileNotOpened, MessageId::TooManyTemplates,         MessageId::DefinitionFileReadError,
    };
    const std::vector<Attributes> keywords = Elements(Project(), "keyword");
    for (std::uint16_t message : messages) {
        // The keyword id the program asks for when F1 is pressed in the box for this message.
        const std::string id = MessageHelpKeyword(message);
        SCOPED_TRACE(id);
        std::vector<const Attributes*> matching;
        for (const Attributes& keyword : keywords)
            if (keyword.count("id") && keyword.at("id") == id) matching.push_back(&keyword);
        ASSERT_EQ(matching.size(), 1u);
        ASSERT_TRUE(matching.front()->count("ref"));
        // rfind at position 0 is a prefix test: the reference must point into messages.html.
        EXPECT_EQ(matching.front()->at("ref").rfind("messages.html#", 0), 0u) << matching.front()->at("ref");
    }
}

// Every table of contents section needs a title and a reference that resolves.
TEST(HelpContentTest, EveryTableOfContentsEntryHasATitleAndAnExistingPage) {
    const std::vector<Attributes> sections = Elements(Project(), "section");
    ASSERT_FALSE(sections.empty());
    for (const Attributes& section : sections) {
        const std::string title = section.count("title") ? section.at("title") : "";
        SCOPED_TRACE("section '" + title + "'");
        EXPECT_FALSE(title.empty());
        ASSERT_TRUE(section.count("ref"));
        EXPECT_EQ(CheckLocalReference(ProjectFile(), section.at("ref")), "");
    }
}

// Checks every href and src attribute in every page. Entities are decoded first, because an
// "&amp;" inside a link stands for "&".
TEST(HelpContentTest, EveryLinkInThePagesPointsToAnExistingLocalFile) {
    static const std::regex link("\\s(?:href|src)\\s*=\\s*\"([^\"]*)\"");
    const std::vector<fs::path> pages = HtmlPages();
    ASSERT_FALSE(pages.empty());
    for (const fs::path& page : pages) {
        SCOPED_TRACE(page.filename().string());
        const std::string text = WithoutComments(ReadText(page));
        for (std::sregex_iterator it(text.begin(), text.end(), link), end; it != end; ++it)
            EXPECT_EQ(CheckLocalReference(page, DecodeEntities((*it)[1].str())), "");
    }
}

}  // namespace
