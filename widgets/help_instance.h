// The help manager: a help table, a window title and a help file built by qhelpgenerator.
// Every panel is a page of the help file whose keyword id is the panel number.
//
//   std::unique_ptr<HelpInstance> help = HelpInstance::Create(panels, "Quorvel Help", path);
//   AssociateHelp(help.get(), dialog);   // F1 and help buttons of the dialog now reach it
//   ShowHelpIndex(help.get());
//
// A missing or unreadable help file gives no instance at all; the free functions at the
// end take that null instance and then do nothing.
#pragma once

#include <QPointer>
#include <QUrl>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/resource_format/help_panels.h"
#include "widgets/help_request_handler.h"

class QHelpEngine;

namespace widgets {

class HelpWindow;
class HostDialog;

class HelpInstance final : public HelpRequestHandler {
public:
    // Registers the help file in a collection file of its own, created in
    // collectionDirectory (by default the user's application data folder). Null when the
    // help file is missing, unreadable or not a help file, or cannot be registered.
    static std::unique_ptr<HelpInstance> Create(host::HelpPanels panels, const std::string& windowTitle,
                                                const std::string& helpFilePath,
                                                const std::string& collectionDirectory = {});
    ~HelpInstance() override;

    // The panel for an item of a window (a menu item or control id): the item's own
    // panel, else the window's general panel; nothing when the window has no row.
    std::optional<int> panelFor(int windowId, int itemId) const;
    // The page of the help file that carries the panel number; empty when it has none.
    QUrl urlForPanel(int panel) const;

    void associate(HostDialog& window);
    void dissociate(HostDialog& window);
    bool isAssociated(const HostDialog& window) const;

    // False when the help file has no page for the panel (nothing is shown then).
    bool showPanel(int panel);
    // The page whose keyword id is the text, for help that the help table does not map
    // (a dialog without a row); false when the help file has none.
    bool showPage(const std::string& keywordId);
    void showIndex();
    // The general help of the window, or of the nearest of its owners that has a row.
    void showExtendedHelp(const HostDialog& activeWindow);
    void showUsingHelp();
    // F1 and help buttons: the item's panel, else the window's general help.
    void helpRequested(HostDialog& activeWindow, int itemId) override;

    // Null until help was first shown.
    HelpWindow* window() const { return window_.get(); }
    QHelpEngine& engine() const { return *engine_; }

private:
    HelpInstance(host::HelpPanels panels, const QString& windowTitle, const QString& collectionFile);
    bool registerHelpFile(const QString& helpFile);
    HelpWindow& helpWindow();
    // The window itself or the nearest owner that has a row in the help table.
    const HostDialog* windowWithHelp(const HostDialog& window) const;

    host::HelpPanels panels_;
    QString windowTitle_;
    std::unique_ptr<QHelpEngine> engine_;
    std::unique_ptr<HelpWindow> window_;
    std::vector<QPointer<HostDialog>> associated_;
};

// The requests with a help instance that may be null; with null they do nothing.
void AssociateHelp(HelpInstance* help, HostDialog& window);
void DissociateHelp(HelpInstance* help, HostDialog& window);
void ShowHelpIndex(HelpInstance* help);
void ShowExtendedHelp(HelpInstance* help, const HostDialog& activeWindow);
void ShowUsingHelp(HelpInstance* help);

}  // namespace widgets
