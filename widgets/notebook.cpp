#include "widgets/notebook.h"

#include <QHash>
#include <QLabel>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyleOptionFocusRect>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

#include "qt_core/text_conversion.h"

namespace widgets {
namespace {

// The text with no mnemonic marker left, so that Qt grabs no key for it; "&&" stays.
QString WithoutMnemonic(const QString& text) {
    QString bare;
    bare.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'&' || i + 1 == text.size()) {
            bare += text[i];
        } else if (text[i + 1] == u'&') {
            bare += u"&&";
            ++i;
        }  // else it is a marker, which goes
    }
    return bare;
}

}  // namespace

// Major tabs all of one size once the owner sets it, whatever their text.
class NotebookTabBar final : public QTabBar {
public:
    using QTabBar::QTabBar;

    void setFixedTabSize(QSize size) {
        fixedTabSize_ = size;
        updateGeometry();
        adjustSize();
    }

    // Qt grabs a tab's mnemonic key as soon as its text has one; a tab without the key
    // is given the bare text and draws the underline all the same.
    void setTabLabel(int index, const QString& text, bool takesKey) {
        if (takesKey) {
            unkeyedLabels_.remove(index);
            setTabText(index, text);
        } else {
            unkeyedLabels_.insert(index, text);
            setTabText(index, WithoutMnemonic(text));
        }
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QTabBar::paintEvent(event);
        // Not every style marks a focused tab bar; the keyboard's place must show.
        if (!hasFocus() || currentIndex() < 0) return;
        QStylePainter painter(this);
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // Styles draw the mark only after a key moved the focus; the tabs hold it from the start.
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_HasFocus;
        focus.rect = tabRect(currentIndex()).adjusted(3, 3, -3, -3);
        focus.backgroundColor = palette().color(QPalette::Window);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }

    void initStyleOption(QStyleOptionTab* option, int index) const override {
        QTabBar::initStyleOption(option, index);
        const auto label = unkeyedLabels_.constFind(index);
        // An elided text is drawn as Qt cut it, without the underline.
        if (label != unkeyedLabels_.constEnd() && option->text == tabText(index)) option->text = *label;
    }

    QSize tabSizeHint(int index) const override {
        return fixedTabSize_.isValid() ? fixedSizeFittingEveryText() : QTabBar::tabSizeHint(index);
    }
    QSize minimumTabSizeHint(int index) const override {
        return fixedTabSize_.isValid() ? fixedSizeFittingEveryText() : QTabBar::minimumTabSizeHint(index);
    }

private:
    // The size given was measured once, on a text that a larger font or another style's
    // margins can outgrow; a tab's text must never be cut.
    QSize fixedSizeFittingEveryText() const {
        QSize size = fixedTabSize_;
        for (int i = 0; i < count(); ++i) {
            const QSize needed = QTabBar::tabSizeHint(i);
            if (verticalTabs(shape())) {
                size.setHeight(std::max(size.height(), needed.height()));
            } else {
                size.setWidth(std::max(size.width(), needed.width()));
            }
        }
        return size;
    }
    static bool verticalTabs(QTabBar::Shape shape) {
        return shape == RoundedWest || shape == RoundedEast || shape == TriangularWest || shape == TriangularEast;
    }

    QSize fixedTabSize_;
    QHash<int, QString> unkeyedLabels_;  // by tab index: tabs are only ever added at the end
};

Notebook::Notebook(const std::vector<std::string>& styleWords, QWidget* parent)
    : QWidget(parent), tabBar_(new NotebookTabBar(this)), stack_(new QStackedWidget(this)), statusLine_(new QLabel(this)) {
    auto has = [&styleWords](const char* word) {
        return std::find(styleWords.begin(), styleWords.end(), word) != styleWords.end();
    };
    const bool bottomTabs = has("bottomtabs");
    tabBar_->setShape(bottomTabs ? QTabBar::RoundedSouth : QTabBar::RoundedNorth);
    tabBar_->setExpanding(false);
    tabBar_->setUsesScrollButtons(true);
    tabBar_->setDrawBase(true);
    statusLine_->setTextFormat(Qt::PlainText);
    statusLine_->setAlignment((has("statustextleft") ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    if (!bottomTabs) layout->addWidget(tabBar_);
    layout->addWidget(stack_, 1);
    layout->addWidget(statusLine_);
    if (bottomTabs) layout->addWidget(tabBar_);

    connect(tabBar_, &QTabBar::currentChanged, this, [this](int index) { showPage(index); });
    // The notebook draws no focus mark of its own: its keyboard stop is the tab bar,
    // whose current tab shows the focus and whose arrow keys turn the pages.
    setFocusProxy(tabBar_);
    addPageKeys();
}

void Notebook::addPageKeys() {
    // Shortcuts of the window are matched before the focused widget gets the key, so a
    // list with the focus cannot take Ctrl+PageDown as a move to its next entry.
    const std::pair<QKeySequence, int> keys[] = {
        {QKeySequence(Qt::ControlModifier | Qt::Key_Tab), 1},
        {QKeySequence(Qt::ControlModifier | Qt::Key_PageDown), 1},
        {QKeySequence(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Tab), -1},
        {QKeySequence(Qt::ControlModifier | Qt::Key_PageUp), -1},
    };
    for (const auto& [key, step] : keys) {
        auto* shortcut = new QShortcut(key, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, step = step] { turnBy(step); });
    }
}

void Notebook::setMajorTabSize(int width, int height) { tabBar_->setFixedTabSize(QSize(width, height)); }

int Notebook::insertPage() {
    Page added;
    added.id = nextPageId_++;
    added.slot = new QWidget(stack_);
    auto* slotLayout = new QVBoxLayout(added.slot);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    stack_->addWidget(added.slot);
    pages_.push_back(added);
    tabBar_->addTab(QString());  // may turn to the new page, so the page must exist first
    showPage(tabBar_->currentIndex());
    return added.id;
}

bool Notebook::setStatusText(int pageId, std::string_view text) {
    Page* target = page(pageId);
    if (!target) return false;
    target->statusText = std::string(text);
    if (currentPage() == pageId) statusLine_->setText(qt_core::ToQString(text));
    return true;
}

bool Notebook::setTabText(int pageId, std::string_view text) {
    Page* target = page(pageId);
    if (!target) return false;
    target->tabText = std::string(text);
    applyTabText(static_cast<int>(target - pages_.data()));
    return true;
}

void Notebook::reserveMnemonics(const QList<QKeySequence>& keys) {
    reservedMnemonics_ = keys;
    for (int index = 0; index < static_cast<int>(pages_.size()); ++index) applyTabText(index);
}

void Notebook::applyTabText(int index) {
    Page& shown = pages_[static_cast<std::size_t>(index)];
    const QString text = qt_core::ToQtMnemonicText(shown.tabText);
    const QKeySequence key = QKeySequence::mnemonic(text);
    tabBar_->setTabLabel(index, text, key.isEmpty() || !reservedMnemonics_.contains(key));
    if (shown.window) shown.window->setAccessibleName(qt_core::ShownMnemonicText(text));
    // A letter the menu bar has is still the tab's with Shift added, so the underline
    // always leads somewhere.
    delete shown.letterKey;
    shown.letterKey = nullptr;
    if (key.isEmpty()) return;
    shown.letterKey = new QShortcut(QKeySequence(key[0].toCombined() | Qt::ShiftModifier), this);
    shown.letterKey->setContext(Qt::WindowShortcut);
    const int pageId = shown.id;
    connect(shown.letterKey, &QShortcut::activated, this, [this, pageId] { turnToPage(pageId); });
}

bool Notebook::setPageWindow(int pageId, QWidget* window) {
    Page* target = page(pageId);
    if (!target) return false;
    if (target->window) target->window->hide();
    target->window = window;
    if (window) {
        window->setAccessibleName(qt_core::ShownMnemonicText(qt_core::ToQtMnemonicText(target->tabText)));
        window->setParent(target->slot);
        target->slot->layout()->addWidget(window);
        window->show();
    }
    return true;
}

bool Notebook::turnToPage(int pageId) {
    const Page* target = page(pageId);
    if (!target) return false;
    tabBar_->setCurrentIndex(static_cast<int>(target - pages_.data()));
    return true;
}

void Notebook::turnBy(int step) {
    const int count = tabBar_->count();
    if (count == 0) return;
    const int current = std::max(tabBar_->currentIndex(), 0);
    tabBar_->setCurrentIndex(((current + step) % count + count) % count);
    // The focus left on a page now hidden would wander to whatever comes next.
    tabBar_->setFocus(Qt::ShortcutFocusReason);
}

std::vector<int> Notebook::pageIds() const {
    std::vector<int> ids;
    for (const Page& each : pages_) ids.push_back(each.id);
    return ids;
}

int Notebook::currentPage() const {
    const int index = tabBar_->currentIndex();
    return index >= 0 && index < static_cast<int>(pages_.size()) ? pages_[static_cast<std::size_t>(index)].id : 0;
}

std::string Notebook::statusText(int pageId) const {
    const Page* target = page(pageId);
    return target ? target->statusText : std::string();
}

std::string Notebook::tabText(int pageId) const {
    const Page* target = page(pageId);
    return target ? target->tabText : std::string();
}

QWidget* Notebook::pageWindow(int pageId) const {
    const Page* target = page(pageId);
    return target ? target->window : nullptr;
}

QTabBar* Notebook::tabBar() const { return tabBar_; }

QLabel* Notebook::statusLine() const { return statusLine_; }

Notebook::Page* Notebook::page(int pageId) {
    auto it = std::find_if(pages_.begin(), pages_.end(), [pageId](const Page& each) { return each.id == pageId; });
    return it == pages_.end() ? nullptr : &*it;
}

const Notebook::Page* Notebook::page(int pageId) const { return const_cast<Notebook*>(this)->page(pageId); }

void Notebook::showPage(int index) {
    if (index < 0 || index >= static_cast<int>(pages_.size())) return;
    const Page& shown = pages_[static_cast<std::size_t>(index)];
    stack_->setCurrentWidget(shown.slot);
    statusLine_->setText(qt_core::ToQString(shown.statusText));
}

}  // namespace widgets
