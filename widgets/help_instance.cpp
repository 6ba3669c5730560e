/*
 * Wraps a Qt help engine over a collection file of the help file's own, maps host window and item
 * ids to panel numbers through the help table, and shows matching pages in a help window made on
 * first use. Create checks the help file and registers it before returning an instance.
 * Associating a dialog makes this instance its help handler and records a guarded pointer to it,
 * so the destructor can unhook the dialogs still alive. Help requests go to an item's panel,
 * falling back to the general panel of the window or of its nearest owner that has one.
 */
#include "widgets/help_instance.h"

#include <QDir>
#include <QFileInfo>
#include <QHelpEngine>
#include <QHelpLink>
#include <QStandardPaths>

#include <algorithm>

#include "widgets/help_window.h"
#include "widgets/host_dialog.h"
#include "qt_core/text_conversion.h"

namespace widgets {

std::unique_ptr<HelpInstance> HelpInstance::Create(host::HelpPanels panels, const std::string& windowTitle,
                                                   const std::string& helpFilePath,
                                                   const std::string& collectionDirectory) {
    const QFileInfo helpFile(qt_core::ToQString(helpFilePath));
    if (!helpFile.isFile() || !helpFile.isReadable()) return nullptr;
    // An empty namespace name rejects files that carry no help namespace.
    if (QHelpEngineCore::namespaceName(helpFile.absoluteFilePath()).isEmpty()) return nullptr;

    const QString folder = collectionDirectory.empty()
                               ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                               : qt_core::ToQString(collectionDirectory);
    // mkpath also succeeds when the folder exists already. An empty location means Qt found none
    // for the application.
    if (folder.isEmpty() || !QDir().mkpath(folder)) return nullptr;
    // Named after the help file: for "manual.v2.qch", completeBaseName gives "manual.v2", so the
    // collection is "manual.v2.qhc" in the folder.
    const QString collectionFile = QDir(folder).filePath(helpFile.completeBaseName() + QStringLiteral(".qhc"));

    std::unique_ptr<HelpInstance> instance(
        new HelpInstance(std::move(panels), qt_core::ToQString(windowTitle), collectionFile));
    if (!instance->registerHelpFile(helpFile.absoluteFilePath())) return nullptr;
    return instance;
}

HelpInstance::HelpInstance(host::HelpPanels panels, const QString& windowTitle, const QString& collectionFile)
    : panels_(std::move(panels)), windowTitle_(windowTitle), engine_(std::make_unique<QHelpEngine>(collectionFile)) {}

HelpInstance::~HelpInstance() {
    // Guarded pointers skip dialogs already destroyed, and a dialog now handled by another
    // instance is left as it is.
    for (const QPointer<HostDialog>& window : associated_) {
        if (window && window->helpHandler() == this) window->setHelpHandler(nullptr);
    }
    window_.reset();  // before the engine whose pages and index it shows
}

bool HelpInstance::registerHelpFile(const QString& helpFile) {
    // The collection must be writable for setupData to create it and for documentation to be
    // registered or removed.
    engine_->setReadOnly(false);
    if (!engine_->setupData()) return false;
    const QString space = QHelpEngineCore::namespaceName(helpFile);
    // A collection left from another installation may point at another copy.
    if (engine_->registeredDocumentations().contains(space) && engine_->documentationFileName(space) != helpFile)
        engine_->unregisterDocumentation(space);
    // Registers only when the namespace is absent, so a collection already holding this same file
    // is reused unchanged.
    if (!engine_->registeredDocumentations().contains(space) && !engine_->registerDocumentation(helpFile))
        return false;
    return true;
}

std::optional<int> HelpInstance::panelFor(int windowId, int itemId) const {
    // The item's own panel comes first; the window's general panel is asked for only when the item
    // has none.
    if (std::optional<int> panel = panels_.itemPanel(windowId, itemId)) return panel;
    return panels_.extendedPanel(windowId);
}

QUrl HelpInstance::urlForPanel(int panel) const {
    // The panel number in decimal is the keyword id: panel 120 looks up identifier "120", and of
    // several matches the first is used.
    const QList<QHelpLink> documents = engine_->documentsForIdentifier(QString::number(panel));
    return documents.isEmpty() ? QUrl() : documents.first().url;
}

void HelpInstance::associate(HostDialog& window) {
    window.setHelpHandler(this);
    // The handler is set on every call, but the dialog is recorded only once.
    if (!isAssociated(window)) associated_.emplace_back(&window);
}

void HelpInstance::dissociate(HostDialog& window) {
    if (window.helpHandler() == this) window.setHelpHandler(nullptr);
    // Also drops entries whose dialogs were destroyed meanwhile.
    std::erase_if(associated_, [&window](const QPointer<HostDialog>& each) { return !each || each == &window; });
}

bool HelpInstance::isAssociated(const HostDialog& window) const {
    return std::any_of(associated_.begin(), associated_.end(),
                       [&window](const QPointer<HostDialog>& each) { return each == &window; });
}

bool HelpInstance::showPanel(int panel) {
    const QUrl page = urlForPanel(panel);
    if (page.isEmpty()) return false;
    helpWindow().showPage(page);
    return true;
}

bool HelpInstance::showPage(const std::string& keywordId) {
    const QList<QHelpLink> documents = engine_->documentsForIdentifier(qt_core::ToQString(keywordId));
    if (documents.isEmpty()) return false;
    helpWindow().showPage(documents.first().url);
    return true;
}

void HelpInstance::showIndex() { helpWindow().showIndex(); }

void HelpInstance::showExtendedHelp(const HostDialog& activeWindow) {
    const HostDialog* window = windowWithHelp(activeWindow);
    if (!window) return;
    if (std::optional<int> panel = panels_.extendedPanel(window->id())) showPanel(*panel);
}

void HelpInstance::showUsingHelp() { helpWindow().showUsingHelp(); }

void HelpInstance::helpRequested(HostDialog& activeWindow, int itemId) {
    // Falls back to general help both when the item has no panel and when the help file has no
    // page for that panel.
    if (std::optional<int> panel = panels_.itemPanel(activeWindow.id(), itemId); panel && showPanel(*panel)) return;
    showExtendedHelp(activeWindow);
}

HelpWindow& HelpInstance::helpWindow() {
    // Made on the first request and kept until this instance is destroyed.
    if (!window_) window_ = std::make_unique<HelpWindow>(*engine_, windowTitle_);
    return *window_;
}

const HostDialog* HelpInstance::windowWithHelp(const HostDialog& window) const {
    // Climbs the owner chain and stops at the top or at the first owner that is not a HostDialog.
    for (const HostDialog* each = &window; each; each = qobject_cast<const HostDialog*>(each->owner())) {
        if (panels_.hasWindow(each->id())) return each;
    }
    return nullptr;
}

void AssociateHelp(HelpInstance* help, HostDialog& window) {
    if (help) help->associate(window);
}

void DissociateHelp(HelpInstance* help, HostDialog& window) {
    if (help) help->dissociate(window);
}

void ShowHelpIndex(HelpInstance* help) {
    if (help) help->showIndex();
}

void ShowExtendedHelp(HelpInstance* help, const HostDialog& activeWindow) {
    if (help) help->showExtendedHelp(activeWindow);
}

void ShowUsingHelp(HelpInstance* help) {
    if (help) help->showUsingHelp();
}

}  // namespace widgets
