/*
 * Checks the message catalogue and the boxes built from it. The table test pins each text id to
 * its exact wording. The box tests install a MessageRecorder through SetMessageBoxService, so
 * ShowMessage hands its request to the recorder instead of opening a real box. The parameterized
 * test builds boxes through ProblemBox, RefusalBox, GenerationBox and ShowMessage, and checks that
 * each one carries the help keyword of the message it tells, written as message- followed by the
 * text id.
 */
#include "messages/message_catalogue.h"

#include "messages/outcome_messages.h"
#include "support/message_recorder.h"
#include "support/row_name.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

TEST(MessageCatalogueTest, HoldsEveryCataloguedTextExactly) {
    // Wording is compared exactly, so a changed space or punctuation mark in any text fails here.
    const std::pair<std::uint16_t, const char*> texts[] = {
        {9000, "Error"},
        {9001, "Successful Completion"},
        {9002, "Generation of component source files completed successfully."},
        {9003, "Could not open template file.  Verify Quorvel is running from the directory where the template is "
               "installed, and that the template exists."},
        {9004, "Could not open output file.  Verify that directory exists and that Short name contains valid file "
               "system characters."},
        {9005, "Template file (QUORVEL.DAT) contains invalid content."},
        {9006, "Class name must be specified"},
        {9007, "Short name must be specified"},
        {9008, "Parent name must be specified"},
        {9009, "Parent short name must be specified"},
        {9010, "Description must be specified"},
        {9011, "Class name may not include spaces"},
        {9012, "Short name may not include spaces"},
        {9013, "Drive is not valid"},
        {9014, "Directory is not valid"},
        {9015, "Specified directory invalid, a file with the same name already exists."},
        {9016, "Cannot open or create new Quorvel template file"},
        {9017, "Template short name already exists"},
        {9018, "Template Added"},
        {9019, "Template successfully added"},
        {9020, "Category must be specified"},
        {9021, "Kind must be specified"},
        {9022, "Display name must be specified"},
        {9023, "Short name may not be . or .. and may not include \\, / or :"},
        {9024, "No template is available to generate from.  Add a template to QUORVEL.DAT first."},
        {9025, "These component source files could not be generated:"},
        {9026, "The file name names a drive, is absolute or leaves its directory with \"..\"."},
        {9027, "Template file (QUORVEL.DAT) lists more than 65535 templates.  Only the first 65535 are loaded."},
        {9028, "Template file (QUORVEL.DAT) could not be read to its end.  The templates after the error are not "
               "loaded."},
        {9029, "Further files that could not be generated:"},
        {9030, "The generated file name is empty: the File line names none, or its markers stand for nothing."},
        {9031, "Could not write output file.  A file of that name that was there before is left as it was."},
        {9032, "Could not read template file to its end.  A file of the generated name that was there before is "
               "left as it was."},
        {9033, "The generated file would replace QUORVEL.DAT or a template file that it lists."},
    };
    // The id is streamed so a failure names the text that differs.
    for (const auto& [id, text] : texts) EXPECT_EQ(MessageCatalogueText(id), text) << id;
    // An id outside the catalogue is expected to give an empty text.
    EXPECT_EQ(MessageCatalogueText(8999), "");
}

TEST(MessageCatalogueTest, EveryBoxIsMovableAndKeepsItsIcon) {
    testing_support::MessageRecorder recorder;
    // ShowMessage has no room for a service: it shows through the one installed.
    SetMessageBoxService(&recorder);
    EXPECT_EQ(ShowMessage(MessageId::Error, MessageId::DriveNotValid, ErrorStyle), host::MessageBoxButtonOk);
    ShowMessage(MessageId::SuccessfulCompletion, MessageId::GenerationCompleted, InformationStyle);
    // The recorder is a local, so the service is taken back before the recorder goes out of scope;
    // otherwise later tests would be left with a dangling pointer.
    SetMessageBoxService(nullptr);
    ASSERT_EQ(recorder.boxes.size(), 2u);
    EXPECT_EQ(recorder.boxes[0].title, "Error");
    EXPECT_EQ(recorder.boxes[0].text, "Drive is not valid");
    EXPECT_EQ(recorder.boxes[0].style, (host::MessageBoxStyle{host::MessageIcon::Error, true}));
    // ShowMessage is given no owner, so the box is expected to have none.
    EXPECT_EQ(recorder.boxes[0].owner, nullptr);
    EXPECT_EQ(recorder.boxes[1].title, "Successful Completion");
    EXPECT_EQ(recorder.boxes[1].style, (host::MessageBoxStyle{host::MessageIcon::Information, true}));
}

// F1 in a box asks for the help on the message it tells, under that message's keyword.
struct HelpOfBox {
    const char* name;
    // The request is built only when the test runs, so each row makes its box fresh.
    std::function<host::MessageBoxRequest()> box;
    const char* keyword;
};

// Prints only the row's name, so test output names the row instead of dumping its members.
void PrintTo(const HelpOfBox& row, std::ostream* out) { *out << row.name; }

class BoxHelpTest : public testing::TestWithParam<HelpOfBox> {};

TEST_P(BoxHelpTest, BoxNamesTheHelpOnItsMessage) { EXPECT_EQ(GetParam().box().helpKeyword, GetParam().keyword); }

// Fills in both a refusal and a failed file whatever the status, so each status must choose its
// own message for the help keyword. Refused points at the refusal (message-9012), FilesFailed at
// the list heading (message-9025), and Completed at message-9002.
GenerationResult Result(GenerationResult::Status status) {
    GenerationResult result;
    result.status = status;
    result.refusal = {MessageId::ShortNameHasSpaces};
    result.failures = {{"/tmp/part/a.cpp", {MessageId::OutputFileNotWritten}}};
    return result;
}

// Shows a box by its text id, the way the program does, and returns what the recorder caught;
// at(0) throws if nothing was shown, which fails the row.
host::MessageBoxRequest Shown(std::uint16_t textId) {
    testing_support::MessageRecorder recorder;
    SetMessageBoxService(&recorder);
    ShowMessage(MessageId::Error, textId, ErrorStyle);
    SetMessageBoxService(nullptr);
    return recorder.boxes.at(0);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, BoxHelpTest,
    testing::Values(
        HelpOfBox{"a problem", [] { return ProblemBox({MessageId::DriveNotValid}); }, "message-9013"},
        HelpOfBox{"a problem with the system's reason",
                  [] {
                      // A system error code is attached to this problem, but the keyword is still
                      // expected to follow the message id.
                      return ProblemBox({MessageId::ComponentDirectoryNotCreated,
                                         std::make_error_code(std::errc::permission_denied)});
                  },
                  "message-9034"},
        HelpOfBox{"a refusal", [] { return RefusalBox({MessageId::ClassNameRequired}); }, "message-9006"},
        HelpOfBox{"a refused run", [] { return GenerationBox(Result(GenerationResult::Status::Refused)); },
                  "message-9012"},
        HelpOfBox{"files that failed", [] { return GenerationBox(Result(GenerationResult::Status::FilesFailed)); },
                  "message-9025"},
        HelpOfBox{"a run completed", [] { return GenerationBox(Result(GenerationResult::Status::Completed)); },
                  "message-9002"},
        HelpOfBox{"a message shown by its number", [] { return Shown(MessageId::DirectoryIsFile); }, "message-9015"}),
    testing_support::ByRowName());

}  // namespace
