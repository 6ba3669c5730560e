/*
 * A tabbed pane made of a tab bar, a stack holding one slot widget per page, and a status line
 * showing the current page's text. Pages are known by ids taken from nextPageId_. pages_, the tab
 * indices and the stack share one order, so a page's position in pages_ is its tab index. The tab
 * bar's currentChanged signal drives showPage, which switches the stack and the status line, so
 * every page turn goes through the tab bar.
 */
#include "host/ui/notebook.h"

#include <QLabel>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

#include "host/ui/text_conversion.h"

namespace host::ui {

// Major tabs all of one size once the owner sets it, whatever their text.
class NotebookTabBar final : public QTabBar {
public:
    using QTabBar::QTabBar;

    void setFixedTabSize(QSize size) {
        fixedTabSize_ = size;
        // The geometry update and adjustSize make the bar lay itself out again at once with the
        // new size.
        updateGeometry();
        adjustSize();
    }

protected:
    QSize tabSizeHint(int index) const override {
        // A default, invalid size leaves QTabBar's own per-text sizing in place.
        return fixedTabSize_.isValid() ? fixedTabSize_ : QTabBar::tabSizeHint(index);
    }
    QSize minimumTabSizeHint(int index) const override {
        return fixedTabSize_.isValid() ? fixedTabSize_ : QTabBar::minimumTabSizeHint(index);
    }

private:
    QSize fixedTabSize_;
};

Notebook::Notebook(const std::vector<std::string>& styleWords, QWidget* parent)
    : QWidget(parent), tabBar_(new NotebookTabBar(this)), stack_(new QStackedWidget(this)), statusLine_(new QLabel(this)) {
    // Style words must match whole and exactly; unknown words are ignored.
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
    // With tabs on top the order is tab bar, stack, status line; with bottom tabs it is stack,
    // status line, tab bar.
    if (!bottomTabs) layout->addWidget(tabBar_);
    layout->addWidget(stack_, 1);
    layout->addWidget(statusLine_);
    if (bottomTabs) layout->addWidget(tabBar_);

    connect(tabBar_, &QTabBar::currentChanged, this, [this](int index) { showPage(index); });
}

void Notebook::setMajorTabSize(int width, int height) { tabBar_->setFixedTabSize(QSize(width, height)); }

int Notebook::insertPage() {
    Page added;
    added.id = nextPageId_++;
    // Each page gets a slot with a zero-margin layout, into which a page window can be set later.
    added.slot = new QWidget(stack_);
    auto* slotLayout = new QVBoxLayout(added.slot);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    stack_->addWidget(added.slot);
    pages_.push_back(added);
    tabBar_->addTab(QString());  // may turn to the new page, so the page must exist first
    // For the first tab, addTab itself emits currentChanged. Later tabs leave the current tab
    // alone, so this call just shows that same page again.
    showPage(tabBar_->currentIndex());
    return added.id;
}

bool Notebook::setStatusText(int pageId, std::string_view text) {
    Page* target = page(pageId);
    if (!target) return false;
    target->statusText = std::string(text);
    // Only the page on show updates the status line at once; for any other page the text is stored
    // until showPage runs.
    if (currentPage() == pageId) statusLine_->setText(ToQString(text));
    return true;
}

bool Notebook::setTabText(int pageId, std::string_view text) {
    Page* target = page(pageId);
    if (!target) return false;
    target->tabText = std::string(text);
    // The pointer difference gives the page's position, which is its tab index.
    tabBar_->setTabText(static_cast<int>(target - pages_.data()), ToQtMnemonicText(text));
    return true;
}

bool Notebook::setPageWindow(int pageId, QWidget* window) {
    Page* target = page(pageId);
    if (!target) return false;
    // The old window is only hidden and stays a child of the slot. The new one is reparented into
    // the slot and added to its layout.
    if (target->window) target->window->hide();
    target->window = window;
    if (window) {
        window->setParent(target->slot);
        target->slot->layout()->addWidget(window);
        window->show();
    }
    return true;
}

bool Notebook::turnToPage(int pageId) {
    const Page* target = page(pageId);
    if (!target) return false;
    // A change of index emits currentChanged, which runs showPage; setting the index the bar
    // already has changes nothing.
    tabBar_->setCurrentIndex(static_cast<int>(target - pages_.data()));
    return true;
}

std::vector<int> Notebook::pageIds() const {
    std::vector<int> ids;
    for (const Page& each : pages_) ids.push_back(each.id);
    return ids;
}

int Notebook::currentPage() const {
    const int index = tabBar_->currentIndex();
    // Gives 0 when the tab bar's index is outside pages_, for instance -1 when it has no tabs.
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

// The const overload reuses the same search; the cast only shares that code and nothing is
// modified.
const Notebook::Page* Notebook::page(int pageId) const { return const_cast<Notebook*>(this)->page(pageId); }

void Notebook::showPage(int index) {
    // currentChanged passes -1 when the bar has no current tab; such an index is ignored.
    if (index < 0 || index >= static_cast<int>(pages_.size())) return;
    const Page& shown = pages_[static_cast<std::size_t>(index)];
    stack_->setCurrentWidget(shown.slot);
    statusLine_->setText(ToQString(shown.statusText));
}

}  // namespace host::ui
