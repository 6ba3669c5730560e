// Every message id the program names has its text in the string table it indexes.
#include "resources/executable_resources.h"
#include "resources/message_ids.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

namespace {

// The ids as message_ids.h declares them, read from its text so that a new id is walked
// without anyone listing it here.
std::map<std::string, unsigned> DeclaredIds() {
    std::ifstream header(QUORVEL_MESSAGE_IDS_HEADER);
    std::stringstream text;
    text << header.rdbuf();
    const std::string source = text.str();
    std::map<std::string, unsigned> ids;
    const std::regex declaration(R"(constexpr\s+std::uint16_t\s+(\w+)\s*=\s*(\d+)\s*;)");
    for (auto it = std::sregex_iterator(source.begin(), source.end(), declaration); it != std::sregex_iterator(); ++it)
        ids[(*it)[1]] = static_cast<unsigned>(std::stoul((*it)[2]));
    return ids;
}

TEST(MessageIdsTest, EveryIdHasItsTextInTheStringTable) {
    const std::map<std::string, unsigned> ids = DeclaredIds();
    ASSERT_GE(ids.size(), 28u) << "the header was not read";
    std::map<unsigned, std::string> byValue;
    for (const auto& [name, id] : ids) {
        EXPECT_TRUE(byValue.emplace(id, name).second) << name << " repeats " << byValue[id];
        const std::optional<std::string> text = ExecutableResources().string(static_cast<int>(id));
        EXPECT_TRUE(text && !text->empty()) << name << " = " << id << " has no text in quorvel.rc";
    }
}

TEST(MessageIdsTest, TheHeaderIsReadAsTheCompilerReadsIt) {
    const std::map<std::string, unsigned> ids = DeclaredIds();
    EXPECT_EQ(ids.at("Error"), MessageId::Error);
    EXPECT_EQ(ids.at("InvalidDefinitionFile"), MessageId::InvalidDefinitionFile);
    EXPECT_EQ(ids.at("WouldReplaceCatalogueFile"), MessageId::WouldReplaceCatalogueFile);
}

}  // namespace
