/*
 * Gives a help browser's page an accessible interface that exposes its text and each of its links
 * as a child element, through a factory installed once for widgets of class widgets::HelpBrowser.
 * Links are found by scanning the document's text fragments for anchors and joining neighbouring
 * fragments that share a target. Their interfaces are registered with QAccessible and rebuilt
 * whenever the current document's spans differ from those last seen. Each link element holds a
 * guarded pointer to the browser and reports itself invalid once the browser is gone. Pressing a
 * link follows it, and focusing a link selects its text, which AnnounceFocusedLink then reports as
 * focused.
 */
#include "widgets/help_page_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QWindow>

#include <vector>

#include "widgets/help_window.h"

namespace widgets {
namespace {

// A run of the page's text that is one link.
struct LinkSpan {
    // Document positions, with end one past the link's last character.
    int start = 0;
    int end = 0;
    QString href;

    // Compared member by member, so links() can tell a changed page from the same one.
    bool operator==(const LinkSpan&) const = default;
};

std::vector<LinkSpan> LinksOf(const QTextDocument& document) {
    std::vector<LinkSpan> links;
    // Blocks run through tables and frames too, in reading order.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (!format.isAnchor() || format.anchorHref().isEmpty()) continue;
            const int start = fragment.position();
            const int end = start + fragment.length();
            // A link split by a change of style is still one link.
            if (!links.empty() && links.back().end == start && links.back().href == format.anchorHref()) {
                // For "<a href=x>see <b>here</b></a>" at position 10, the fragments 10..14 and
                // 14..18 share href x and become one span, 10..18.
                links.back().end = end;
            } else {
                // A gap or a different target starts a new span, so adjacent links to different
                // pages stay apart.
                links.push_back({start, end, format.anchorHref()});
            }
        }
    }
    return links;
}

// A cursor at the offset, or selecting from it to the end given.
QTextCursor CursorAt(const QTextBrowser& browser, int position, int selectedTo = -1) {
    QTextCursor cursor(browser.document());
    cursor.setPosition(position);
    // A negative selectedTo, the default, means no selection, and the anchor stays at position.
    if (selectedTo >= 0) cursor.setPosition(selectedTo, QTextCursor::KeepAnchor);
    return cursor;
}

// Where a run of the page's text is on the screen.
QRect ScreenRectOf(const QTextBrowser& browser, int start, int end) {
    // The box around the carets at both ends, in viewport coordinates, moved to global ones by its
    // top-left corner.
    const QRect local = browser.cursorRect(CursorAt(browser, start)).united(browser.cursorRect(CursorAt(browser, end)));
    return QRect(browser.viewport()->mapToGlobal(local.topLeft()), local.size());
}

bool Selects(const QTextCursor& cursor, const LinkSpan& link) {
    // Only an exact match counts; a selection over part of the link or beyond it does not.
    return cursor.hasSelection() && cursor.selectionStart() == link.start && cursor.selectionEnd() == link.end;
}

class HelpLinkAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    HelpLinkAccessible(HelpBrowser* browser, LinkSpan link) : browser_(browser), link_(std::move(link)) {}

    const LinkSpan& link() const { return link_; }

    bool isValid() const override { return !browser_.isNull(); }
    // A link is a run of text, not a QObject, so it has no object of its own.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return browser_ ? browser_->window()->windowHandle() : nullptr; }
    // The browser's interface, which the installed factory makes a HelpPageAccessible.
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(browser_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text kind) const override {
        if (!browser_) return {};
        // The name is the link's shown text with whitespace runs collapsed; the value is its
        // target.
        if (kind == QAccessible::Name) return CursorAt(*browser_, link_.start, link_.end).selectedText().simplified();
        if (kind == QAccessible::Value) return link_.href;
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return browser_ ? ScreenRectOf(*browser_, link_.start, link_.end) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::Link; }

    QAccessible::State state() const override {
        QAccessible::State state;
        if (!browser_) {
            state.invalid = true;
            return state;
        }
        state.focusable = true;
        state.linked = true;
        // Focused only while the browser has focus and its cursor selects exactly this link, the
        // state that the focus action below produces.
        state.focused = browser_->hasFocus() && Selects(browser_->textCursor(), link_);
        if (!browser_->isVisible()) state.invisible = true;
        // Offscreen when the caret at the link's start lies outside the visible viewport.
        if (!browser_->viewport()->rect().intersects(browser_->cursorRect(CursorAt(*browser_, link_.start))))
            state.offscreen = true;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }
    QStringList keyBindingsForAction(const QString& action) const override {
        return action == pressAction() ? QStringList{QStringLiteral("Return")} : QStringList{};
    }
    void doAction(const QString& action) override {
        if (!browser_) return;
        if (action == pressAction()) {
            browser_->follow(link_.href);
        } else if (action == setFocusAction()) {
            // Selecting the whole link makes Selects match, so state() and focusedLink() then
            // report this link.
            browser_->setTextCursor(CursorAt(*browser_, link_.start, link_.end));
            browser_->setFocus(Qt::OtherFocusReason);
            AnnounceFocusedLink(*browser_);
        }
    }

private:
    QPointer<HelpBrowser> browser_;
    LinkSpan link_;
};

class HelpPageAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit HelpPageAccessible(HelpBrowser* browser)
        : QAccessibleWidget(browser, QAccessible::Document), browser_(browser) {}

    ~HelpPageAccessible() override { forgetLinks(); }

    // The link interfaces of the page shown now; those of a page left behind are dropped.
    const std::vector<QAccessible::Id>& links() const {
        // Rescanned on every call, but interfaces are rebuilt only when the spans differ, so an
        // unchanged page keeps its ids.
        std::vector<LinkSpan> now = LinksOf(*browser_->document());
        if (now != spans_) {
            forgetLinks();
            spans_ = std::move(now);
            for (const LinkSpan& span : spans_) {
                // QAccessible takes the new interface into its registry and returns its id, so
                // ids_ lines up with spans_ index for index.
                ids_.push_back(QAccessible::registerAccessibleInterface(new HelpLinkAccessible(browser_, span)));
            }
        }
        return ids_;
    }

    QAccessibleInterface* focusedLink() const {
        const QTextCursor cursor = browser_->textCursor();
        // Called first so that spans_ matches the current document before it is searched.
        const std::vector<QAccessible::Id>& ids = links();
        for (size_t i = 0; i < spans_.size(); ++i) {
            if (Selects(cursor, spans_[i])) return QAccessible::accessibleInterface(ids[i]);
        }
        return nullptr;
    }

    QString text(QAccessible::Text kind) const override {
        // The document title names the page when there is one; otherwise the widget's default name
        // is used.
        if (kind == QAccessible::Name && !browser_->documentTitle().isEmpty()) return browser_->documentTitle();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.multiLine = true;
        state.selectableText = true;
        state.focusable = true;
        return state;
    }

    // Every child query goes through links(), so the children always match the page shown now.
    int childCount() const override { return static_cast<int>(links().size()); }
    QAccessibleInterface* child(int index) const override {
        const std::vector<QAccessible::Id>& ids = links();
        if (index < 0 || index >= static_cast<int>(ids.size())) return nullptr;
        return QAccessible::accessibleInterface(ids[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const std::vector<QAccessible::Id>& ids = links();
        for (size_t i = 0; i < ids.size(); ++i) {
            if (QAccessible::accessibleInterface(ids[i]) == child) return static_cast<int>(i);
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (QAccessible::Id id : links()) {
            QAccessibleInterface* link = QAccessible::accessibleInterface(id);
            // Returns the first link whose screen rectangle holds the point; rect() gives global
            // coordinates, as the point is.
            if (link->rect().contains(x, y)) return link;
        }
        return nullptr;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The page's text, with the offsets of the document: each paragraph and table cell on a
    // line of its own, so cells do not run together.
    QString text(int start, int end) const override {
        const QString all = plainText();
        // Clamped into the text: with 10 characters, start -3 and end 50 become 0 and 10, giving
        // the whole text.
        start = qBound(0, start, int(all.size()));
        // A negative end means up to the end of the text.
        end = end < 0 ? int(all.size()) : qBound(start, end, int(all.size()));
        return all.mid(start, end - start);
    }
    int characterCount() const override { return int(plainText().size()); }

    void selection(int index, int* start, int* end) const override {
        const QTextCursor cursor = browser_->textCursor();
        *start = *end = 0;
        // At most one selection exists, index 0; any other index yields the empty range 0..0.
        if (index == 0 && cursor.hasSelection()) {
            *start = cursor.selectionStart();
            *end = cursor.selectionEnd();
        }
    }
    int selectionCount() const override { return browser_->textCursor().hasSelection() ? 1 : 0; }
    // The browser has a single selection, so adding one replaces it.
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override {
        QTextCursor cursor = browser_->textCursor();
        cursor.clearSelection();
        browser_->setTextCursor(cursor);
    }
    void setSelection(int, int start, int end) override {
        // Offsets are clamped to 0..characterCount, so out-of-range offsets land at the ends of
        // the text.
        browser_->setTextCursor(CursorAt(*browser_, clamped(start), clamped(end)));
    }
    int cursorPosition() const override { return browser_->textCursor().position(); }
    void setCursorPosition(int position) override { browser_->setTextCursor(CursorAt(*browser_, clamped(position))); }

    QRect characterRect(int offset) const override { return ScreenRectOf(*browser_, clamped(offset), clamped(offset + 1)); }
    int offsetAtPoint(const QPoint& point) const override {
        // The point comes in global coordinates and is mapped into the viewport before the lookup.
        return browser_->cursorForPosition(browser_->viewport()->mapFromGlobal(point)).position();
    }
    void scrollToSubstring(int start, int) override {
        const QRect where = browser_->cursorRect(CursorAt(*browser_, clamped(start)));
        QScrollBar* bar = browser_->verticalScrollBar();
        // Scrolls only when the start's caret is outside the viewport, by its distance from the
        // viewport's top, which brings that line to the top; the end offset is ignored.
        if (!browser_->viewport()->rect().contains(where)) bar->setValue(bar->value() + where.top());
    }
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }

private:
    QString plainText() const { return browser_->document()->toPlainText(); }
    int clamped(int offset) const { return qBound(0, offset, characterCount()); }

    void forgetLinks() const {
        // At exit Qt may have dropped them already.
        for (QAccessible::Id id : ids_) {
            if (QAccessible::accessibleInterface(id)) QAccessible::deleteAccessibleInterface(id);
        }
        // Both are cleared together, so the next links() call compares against an empty list.
        ids_.clear();
        spans_.clear();
    }

    HelpBrowser* browser_;
    // Mutable because links(), though const, refreshes this cache.
    mutable std::vector<LinkSpan> spans_;
    mutable std::vector<QAccessible::Id> ids_;
};

QAccessibleInterface* HelpPageInterface(const QString& className, QObject* object) {
    // Giving null for every other class lets Qt ask its other factories.
    if (className != QLatin1String("widgets::HelpBrowser")) return nullptr;
    auto* browser = qobject_cast<HelpBrowser*>(object);
    return browser ? new HelpPageAccessible(browser) : nullptr;
}

}  // namespace

void InstallHelpPageAccessible() {
    // The static initialiser runs once per process, so the factory is installed once however often
    // this is called.
    static const bool installed = [] {
        QAccessible::installFactory(HelpPageInterface);
        return true;
    }();
    (void)installed;
}

void AnnounceFocusedLink(HelpBrowser& browser) {
    // Nothing is announced unless the browser has focus and its cursor selects a whole link.
    if (!browser.hasFocus()) return;
    // The cast gives null when the browser's interface did not come from this file's factory.
    auto* page = dynamic_cast<HelpPageAccessible*>(QAccessible::queryAccessibleInterface(&browser));
    QAccessibleInterface* link = page ? page->focusedLink() : nullptr;
    if (!link) return;
    QAccessibleEvent focused(link, QAccessible::Focus);
    QAccessible::updateAccessibility(&focused);
}

}  // namespace widgets
