// The process-wide state a page works on, set up afresh for every test, and a window to
// put the page in.
#pragma once

#include <gtest/gtest.h>

#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/symtable.h"
#include "widgets/host_dialog.h"
#include "resources/executable_resources.h"
#include "state/process_state.h"
#include "support/widget_input.h"

namespace pages_test {

using widgets::HostDialog;
using widgets::Notification;

using Stores = std::vector<std::pair<std::string, std::string>>;

// Keeps every store in the order it came, with the environment record it came with.
class RecordingSymbolTable final : public SymbolTable {
public:
    void addSymbol(host::Environment* env, std::string_view name, std::string_view value) override {
        stores.emplace_back(name, value);
        environments.push_back(env);
        SymbolTable::addSymbol(env, name, value);
    }

    // The stores of these symbols only, in order.
    Stores storesOf(std::initializer_list<std::string_view> names) const {
        Stores picked;
        for (const auto& store : stores)
            for (std::string_view name : names)
                if (store.first == name) picked.push_back(store);
        return picked;
    }

    Stores stores;
    std::vector<host::Environment*> environments;
};

// A process state of each test's own, with a recording symbol table.
class PageTest : public testing::Test {
protected:
    void SetUp() override { prepare(); }

    // The next start: a new process state and window. Pages made on the old ones must be
    // gone before.
    void StartAfresh() {
        window.reset();
        state = std::make_unique<ProcessState>();
        prepare();
    }

    void prepare() {
        auto recording = std::make_unique<RecordingSymbolTable>();
        symbols = recording.get();
        state->AppSymbolTable = std::move(recording);
        window = std::make_unique<QWidget>();
        window->resize(800, 400);
    }

    void TearDown() override {
        window.reset();
    }

    // Builds the page from the program's own resources inside the shown, active window.
    HostDialog* CreatePage(int dialogId, widgets::DialogProcedure& procedure) {
        const host::DialogTemplate* layout = ExecutableResources().dialog(dialogId);
        if (!layout) {
            ADD_FAILURE() << "no dialog " << dialogId;
            return nullptr;
        }
        HostDialog* page = HostDialog::CreateChild(*layout, procedure, *window);
        EXPECT_FALSE(page->isWindow()) << "a page lives inside its parent";
        EXPECT_TRUE(testing_support::ShowAndActivate(*window));
        return page;
    }

    std::optional<std::string> value(std::string_view name) const {
        const char* stored = state->AppSymbolTable->getValue(state->AppEnvironment.get(), name);
        return stored ? std::optional<std::string>(stored) : std::nullopt;
    }

    void addTemplate(const char* description, const char* parentName, const char* parentFilename, const char* text) {
        QuorvelTemplate* model = state->TemplateCatalogue.newTemplate();
        model->_set_description(state->AppEnvironment.get(), description);
        model->_set_parentName(state->AppEnvironment.get(), parentName);
        model->_set_parentFilename(state->AppEnvironment.get(), parentFilename);
        model->_set_text(state->AppEnvironment.get(), text);
    }

    // Made with the fixture, so that the page members of the tests can hold on to it.
    std::unique_ptr<ProcessState> state = std::make_unique<ProcessState>();
    RecordingSymbolTable* symbols = nullptr;
    std::unique_ptr<QWidget> window;
};

}  // namespace pages_test
