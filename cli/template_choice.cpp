/*
 * Turns a --template selector into a catalogue index. A selector of digits alone is an index;
 * anything else must match exactly one description. Each failure comes back as a sentence for the
 * user rather than as a code.
 */
#include "cli/template_choice.h"

#include "cli/output.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace cli {
namespace {

// An empty selector is not an index, so it falls to the description lookup.
bool IsIndex(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string CountText(std::size_t count) {
    return count == 1 ? "1 template" : std::to_string(count) + " templates";
}

}  // namespace

TemplateChoice ChooseTemplate(const GenerationContext& context, std::string_view selector) {
    const Catalogue& catalogue = *context.catalogue;
    TemplateChoice choice;
    if (IsIndex(selector)) {
        std::size_t index = 0;
        auto [end, error] = std::from_chars(selector.data(), selector.data() + selector.size(), index);
        // An index too large for size_t makes from_chars fail, and is treated like an index past
        // the end. With 3 templates, "7" gives "no template with index 7 (the catalogue holds 3
        // templates)".
        if (error != std::errc() || end != selector.data() + selector.size() || index >= catalogue.count()) {
            choice.error = "no template with index " + std::string(selector) + " (the catalogue holds " +
                           CountText(catalogue.count()) + ")";
            return choice;
        }
        choice.index = static_cast<std::uint16_t>(index);
        return choice;
    }
    // Every matching index is collected, so that duplicates can be listed.
    std::vector<std::size_t> matches;
    for (std::size_t i = 0; i < catalogue.count(); ++i)
        if (selector == catalogue.at(i)->_get_description(context.env)) matches.push_back(i);
    if (matches.empty()) {
        choice.error = "no template is described as " + Quote(selector);
        return choice;
    }
    if (matches.size() > 1) {
        choice.error = "templates";
        for (std::size_t i = 0; i < matches.size(); ++i)
            choice.error += (i == 0 ? " " : ", ") + std::to_string(matches[i]);
        choice.error += " are all described as " + Quote(selector) + "; choose one by its index";
        return choice;
    }
    choice.index = static_cast<std::uint16_t>(matches.front());
    return choice;
}

}  // namespace cli
