// The ids of the windowed program's own dialogs, menu, menu commands and help table.
#pragma once

namespace ResourceId {
constexpr int MainWindow = 100;
constexpr int Notebook = 101;
constexpr int LoadingDialog = 200;
constexpr int TemplatePage = 300;
constexpr int PartPage = 400;
constexpr int SettingsPage = 500;
constexpr int ProductInfoDialog = 900;
constexpr int AddTemplateDialog = 1300;
constexpr int RemoveTemplateDialog = 1400;
constexpr int MainMenu = 50;
constexpr int HelpTable = 10000;
}  // namespace ResourceId

namespace CommandId {
constexpr int Generate = 55;
constexpr int AddTemplate = 57;
constexpr int RemoveTemplate = 58;
constexpr int HelpIndex = 60;
constexpr int GeneralHelp = 61;
constexpr int UsingHelp = 62;
constexpr int ProductInfo = 63;
}  // namespace CommandId
