#include "widgets/help_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QSplitter>

#include "widgets/help_page_accessible.h"
#include "widgets/using_help_page.h"
#include "widgets/window_roles.h"

namespace widgets {
namespace {

// Room for a window manager's frame until the real one is known.
const QMargins FrameMargins(8, 32, 8, 8);

// The rectangle moved the least that puts it inside the area, its top-left corner first
// when it is larger.
QRect KeptInside(QRect rect, const QRect& area) {
    if (rect.right() > area.right()) rect.moveRight(area.right());
    if (rect.bottom() > area.bottom()) rect.moveBottom(area.bottom());
    if (rect.left() < area.left()) rect.moveLeft(area.left());
    if (rect.top() < area.top()) rect.moveTop(area.top());
    return rect;
}

}  // namespace

HelpBrowser::HelpBrowser(QHelpEngine& engine, QWidget* parent) : QTextBrowser(parent), engine_(engine) {
    // Tab and Shift+Tab go from link to link, Enter follows the one with the focus.
    setOpenLinks(true);
    setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::LinksAccessibleByKeyboard);
    setTabChangesFocus(false);
    InstallHelpPageAccessible();
}

void HelpBrowser::follow(const QString& href) {
    const QUrl target(href);
    // Relative to the page shown, as the browser resolves a link the user follows.
    setSource(target.isRelative() ? source().resolved(target) : target);
}

bool HelpBrowser::focusNextPrevChild(bool next) {
    const bool moved = QTextBrowser::focusNextPrevChild(next);
    if (moved) AnnounceFocusedLink(*this);
    return moved;
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    if (name.scheme() == QLatin1String("qthelp")) return engine_.fileData(name);
    return QTextBrowser::loadResource(type, name);
}

HelpWindow::HelpWindow(QHelpEngine& engine, const QString& title)
    : QWidget(nullptr, Qt::Window), engine_(engine), browser_(new HelpBrowser(engine, this)) {
    InstallWindowRoles();
    setWindowTitle(title);
    // Named as titled even while the title is still to reach the window manager.
    setAccessibleName(title);
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::ControlModifier | Qt::Key_W)}) {
        auto* closer = new QShortcut(key, this);
        closer->setContext(Qt::WindowShortcut);
        connect(closer, &QShortcut::activated, this, &QWidget::close);
    }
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
        // No label stands by the index; the Help menu calls it so.
        index_->setAccessibleName(QStringLiteral("Index"));
        auto* splitter = findChild<QSplitter*>(QStringLiteral("helpSplitter"));
        splitter->insertWidget(0, index_);
        splitter->setStretchFactor(1, 1);
        connect(index_, &QHelpIndexWidget::documentActivated, this,
                [this](const QHelpLink& document, const QString&) { browser_->setSource(document.url); });
        connect(index_, &QHelpIndexWidget::documentsActivated, this,
                [this](const QList<QHelpLink>& documents, const QString&) {
                    if (!documents.isEmpty()) browser_->setSource(documents.first().url);
                });
    }
    index_->show();
    // Set before the window is active, the focus goes there once it is.
    index_->setFocus(Qt::OtherFocusReason);
    bringUp();
}

void HelpWindow::bringUp() {
    if (!isVisible()) placeOnScreen();
    show();
    raise();
    activateWindow();
    // The frame is known only once the window manager has framed the window.
    QTimer::singleShot(100, this, [this] { keepFrameOnScreen(); });
}

void HelpWindow::placeOnScreen() {
    // Over the window the user works in, so it comes up where they look.
    const QWidget* active = QApplication::activeWindow();
    QScreen* screen = active ? active->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect available = screen->availableGeometry();
    const QRect inside = available.marginsRemoved(FrameMargins);
    const QSize size = this->size().boundedTo(inside.size());
    const QPoint centre = active && active != this ? active->frameGeometry().center() : available.center();
    QRect placed(QPoint(0, 0), size);
    placed.moveCenter(centre);
    resize(size);
    move(KeptInside(placed, inside).topLeft());
}

void HelpWindow::keepFrameOnScreen() {
    if (!isVisible() || !screen()) return;
    const QRect available = screen()->availableGeometry();
    const QRect frame = frameGeometry();
    const QRect kept = KeptInside(frame, available);
    if (kept != frame) move(pos() + (kept.topLeft() - frame.topLeft()));
}

}  // namespace widgets
