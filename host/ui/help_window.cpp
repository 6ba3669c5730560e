/*
 * Shows pages from a QHelpEngine in a top-level window. HelpBrowser loads qthelp URLs from the
 * engine and everything else the usual way. HelpWindow holds the browser in a splitter, and the
 * engine's index joins it the first time it is asked for. Every show call then brings the window
 * to the front.
 */
#include "host/ui/help_window.h"

#include <QHBoxLayout>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QSplitter>

#include "host/ui/using_help_page.h"

namespace host::ui {

HelpBrowser::HelpBrowser(QHelpEngine& engine, QWidget* parent) : QTextBrowser(parent), engine_(engine) {}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    // Pages and images under the qthelp scheme come from the engine's collection rather than the
    // file system.
    if (name.scheme() == QLatin1String("qthelp")) return engine_.fileData(name);
    return QTextBrowser::loadResource(type, name);
}

HelpWindow::HelpWindow(QHelpEngine& engine, const QString& title)
    : QWidget(nullptr, Qt::Window), engine_(engine), browser_(new HelpBrowser(engine, this)) {
    setWindowTitle(title);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(this);
    splitter->setObjectName(QStringLiteral("helpSplitter"));
    splitter->addWidget(browser_);
    layout->addWidget(splitter);
    resize(640, 480);
}

void HelpWindow::showPage(const QUrl& page) {
    browser_->setSource(page);
    bringUp();
}

void HelpWindow::showUsingHelp() {
    browser_->setHtml(UsingHelpHtml());
    bringUp();
}

void HelpWindow::showIndex() {
    if (!index_) {
        index_ = engine_.indexWidget();
        // The splitter is found again by the object name set in the constructor, since no member
        // keeps it.
        auto* splitter = findChild<QSplitter*>(QStringLiteral("helpSplitter"));
        splitter->insertWidget(0, index_);
        // The index sits at position 0 and the browser at 1, so the browser takes the spare width.
        splitter->setStretchFactor(1, 1);
        connect(index_, &QHelpIndexWidget::documentActivated, this,
                [this](const QHelpLink& document, const QString&) { browser_->setSource(document.url); });
        connect(index_, &QHelpIndexWidget::documentsActivated, this,
                [this](const QList<QHelpLink>& documents, const QString&) {
                    // When a keyword leads to several documents, the first one is shown.
                    if (!documents.isEmpty()) browser_->setSource(documents.first().url);
                });
    }
    index_->show();
    bringUp();
}

void HelpWindow::bringUp() {
    show();
    raise();
    activateWindow();
}

}  // namespace host::ui
