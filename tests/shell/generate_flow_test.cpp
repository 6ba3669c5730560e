// Generate over a component whose files the user changed: one question before
// anything is written, and Merge, Replace or Cancel doing what the box says.
// With nothing changed the run and its one box are as before.
#include "shell/generate_flow.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/component_status.h"
#include "messages/changed_files_messages.h"
#include "shell/startup.h"
#include "state/process_state.h"
#include "support/message_recorder.h"
#include "support/modal_watcher.h"
#include "support/real_message_boxes.h"
#include "support/row_name.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Reads in binary mode so the bytes compare exactly, with no newline translation; a file that
// cannot be opened reads as an empty string.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Opens in append mode, so the edit lands after the generated bytes and the tests can expect
// exactly generated + "// mine\n".
void Append(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << text;
}

// Every file below the folder (the record's own included) with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    // Recursive, so files in subfolders count too; folders themselves are not entries, so an empty
    // new folder would not show.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).string()] = Read(entry.path());
    return files;
}

// Each test starts from a component that Generate has just written, with nothing changed and no
// box recorded. Each test then changes it and runs Generate again.
class GenerateFlowTest : public testing::Test {
protected:
    void SetUp() override {
        // Templates load first; the assertion after it requires that loading shows no box.
        LoadTemplates(state, messages);
        ASSERT_TRUE(messages.boxes.empty());
        // One value for each part entry Generate checks before writing. The "filename" value
        // becomes the component's folder name that component() builds on.
        for (auto [name, value] : {std::pair{"partname", "MyClock"},
                                   {"filename", "myclock"},
                                   {"category", "Clocks"},
                                   {"kind", "Clock"},
                                   {"displayname", "My Clock"}})
            state.AppSymbolTable->addSymbol(state.AppEnvironment.get(), name, value);
        // Points generation at the temporary folder, so everything is written under output.path()
        // and is gone with it.
        state.AppSymbolTable->addSymbol(state.AppEnvironment.get(), "outputpath", output.str());
        // The first run has no earlier files to protect, so it must end in exactly one box, the
        // success box, and no question.
        RunGenerateFlow(state, messages);
        ASSERT_EQ(messages.boxes.size(), 1u);
        ASSERT_EQ(messages.boxes[0].title, "Successful Completion") << messages.boxes[0].text;
        // Cleared so each test counts only the boxes of its own runs.
        messages.boxes.clear();
        // The record lists the generated files; the first one is the file the tests edit, and its
        // bytes as generated are kept to compare against.
        host::Result<ComponentRecord> record = ReadComponentRecord(component().string());
        ASSERT_TRUE(record) << record.describe();
        ASSERT_FALSE(record->files.empty());
        edited = record->files.front().name;
        generated = Read(component() / edited);
    }

    // The "filename" value set in SetUp names this folder.
    fs::path component() const { return output.path() / "myclock"; }

    // Declared first, so it is destroyed last, after the state and recorder that refer to its
    // path.
    testing_support::TempDir output;
    ProcessState state{QUORVEL_STAGE_DIR};
    // Tests script the answers to questions through messages.answers; each box shown is recorded
    // with its title, text and choices.
    testing_support::MessageRecorder messages;
    std::string edited;     // the file the user edits
    std::string generated;  // what Generate made of it
};

TEST_F(GenerateFlowTest, WithNothingChangedTheRunAndItsBoxAreAsBefore) {
    // A second run over the untouched component: nothing differs from the record, so no question
    // is asked.
    RunGenerateFlow(state, messages);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].title, "Successful Completion");
    EXPECT_EQ(messages.boxes[0].text, "Generation of component source files completed successfully.");
    // No choices means a plain box, not the Changed Files question.
    EXPECT_TRUE(messages.boxes[0].choices.empty());
}

TEST_F(GenerateFlowTest, AChangedFileIsNamedInOneQuestionBeforeAnythingIsWritten) {
    // One file edited and one deleted, so the question must list both kinds, each with its own
    // label.
    Append(component() / edited, "// mine\n");
    fs::remove(component() / "readme.txt");
    // Taken after the edit and the deletion, so equality afterwards means Cancel neither restored
    // readme.txt nor overwrote the edit.
    const auto before = Snapshot(component());
    // The answer is the enum's value as an int, which is what the recorder hands back for the
    // question.
    messages.answers = {static_cast<int>(ChangedFilesChoice::Cancel)};
    RunGenerateFlow(state, messages);

    ASSERT_EQ(messages.boxes.size(), 1u) << "Cancel shows nothing after the question";
    const host::MessageBoxRequest& question = messages.boxes[0];
    EXPECT_EQ(question.title, "Changed Files");
    EXPECT_EQ(question.choices, (std::vector<std::string>{"&Merge", "&Replace", "&Cancel"}));
    // Each changed file is named by its full path, then two spaces and its state in parentheses.
    EXPECT_NE(question.text.find((component() / edited).string() + "  (edited)"), std::string::npos) << question.text;
    EXPECT_NE(question.text.find((component() / "readme.txt").string() + "  (deleted)"), std::string::npos)
        << question.text;
    EXPECT_EQ(Snapshot(component()), before) << "Cancel writes nothing";
}

TEST_F(GenerateFlowTest, MergeKeepsTheEditAndTellsWhatBecameOfEachFile) {
    Append(component() / edited, "// mine\n");
    messages.answers = {static_cast<int>(ChangedFilesChoice::Merge)};
    RunGenerateFlow(state, messages);

    ASSERT_EQ(messages.boxes.size(), 2u);
    // The merged file is the generated text plus the appended line, so the edit survives.
    EXPECT_EQ(Read(component() / edited), generated + "// mine\n");
    EXPECT_EQ(messages.boxes[1].title, "Successful Completion");
    // The success box now reports, file by file, what Merge did; the edited file shows as kept.
    EXPECT_NE(messages.boxes[1].text.find((component() / edited).string() + "  (kept)"), std::string::npos)
        << messages.boxes[1].text;
    // Asked again, the edit is still the user's: the merge did not record it as
    // generated.
    messages.boxes.clear();
    messages.answers = {static_cast<int>(ChangedFilesChoice::Cancel)};
    // Only one box this time, the question, because the file still differs from what the record
    // holds as generated.
    RunGenerateFlow(state, messages);
    EXPECT_EQ(messages.boxes.size(), 1u);
}

TEST_F(GenerateFlowTest, ReplaceKeepsTheUsersVersionWhereTheBoxSays) {
    Append(component() / edited, "// mine\n");
    messages.answers = {static_cast<int>(ChangedFilesChoice::Replace)};
    RunGenerateFlow(state, messages);

    ASSERT_EQ(messages.boxes.size(), 2u);
    // Replace puts the generated bytes back in place of the edit.
    EXPECT_EQ(Read(component() / edited), generated);
    const std::string& told = messages.boxes[1].text;
    // rfind with position 0 only matches at the start, so this is a starts-with check.
    EXPECT_EQ(told.rfind("Generation of component source files completed successfully.", 0), 0u) << told;
    const std::string keptIn = "Your versions of the changed files are kept in:\n";
    const std::size_t at = told.find(keptIn);
    ASSERT_NE(at, std::string::npos) << told;
    // The path is everything after the marker to the end of the text, so the message must end with
    // the folder.
    const fs::path folder = told.substr(at + keptIn.size());
    // Each saved copy goes into its own folder directly under the component's hidden .quorvel
    // folder.
    EXPECT_EQ(folder.parent_path(), component() / ".quorvel");
    // The copy keeps the edited file's relative name and the user's bytes.
    EXPECT_EQ(Read(folder / edited), generated + "// mine\n");
}

// The real box, by keys alone: the buttons are named as they read, Merge is the
// default and Escape is Cancel.
TEST_F(GenerateFlowTest, TheRealQuestionAnswersEscapeWithCancelAndAltRWithReplace) {
    Append(component() / edited, "// mine\n");
    const std::string mine = Read(component() / edited);
    // Real message boxes are shown here instead of recorded ones, so only keys on the actual
    // widgets can answer them.
    testing_support::RealMessageBoxes real;
    QStringList names;
    QString defaultButton;
    int asked = 0;
    {
        // Returning false leaves a modal to this watcher again later; true counts it as handled.
        testing_support::ModalWatcher escape([&](QWidget& modal) {
            auto* box = qobject_cast<QMessageBox*>(&modal);
            if (!box) return false;
            ++asked;
            // Accessible names carry no & marker, so they compare with plain words.
            for (QAbstractButton* button : box->buttons()) names << button->accessibleName();
            if (box->defaultButton()) defaultButton = box->defaultButton()->accessibleName();
            QTest::keyClick(box, Qt::Key_Escape);
            return true;
        });
        RunGenerateFlow(state, real);
    }
    // Cancel shows nothing after the question, so exactly one box appears.
    EXPECT_EQ(asked, 1);
    // Button order depends on the platform's style, so the names are sorted before comparing.
    names.sort();
    EXPECT_EQ(names, (QStringList{"Cancel", "Merge", "Replace"}));
    EXPECT_EQ(defaultButton, "Merge");
    // After Escape the edited file still holds the user's bytes.
    EXPECT_EQ(Read(component() / edited), mine);

    int boxes = 0;
    testing_support::ModalWatcher replace([&](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        if (!box) return false;
        // The question first, then the run's own box, dismissed with Return. A button's
        // letter is a shortcut, which only the active window takes: wait for it.
        const bool question = boxes == 0;
        // Returning false keeps waiting until the question is active, so Alt+R reaches its
        // shortcut.
        if (question && !box->isActiveWindow()) return false;
        ++boxes;
        // Alt+R picks Replace by its underlined letter; Return presses the default button of the
        // box that follows.
        QTest::keyClick(box, question ? Qt::Key_R : Qt::Key_Return, question ? Qt::AltModifier : Qt::NoModifier);
        return true;
    });
    RunGenerateFlow(state, real);
    // Exactly two boxes: the question and the completion box.
    EXPECT_EQ(boxes, 2);
    // Replace restored the generated content.
    EXPECT_EQ(Read(component() / edited), generated);
}

}  // namespace
