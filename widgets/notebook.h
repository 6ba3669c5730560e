// The notebook control: pages behind major tabs, each page with a status line under it.
// Pages are added at the end and known by the id that insertion answers.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QWidget>

#include <string>
#include <string_view>
#include <vector>

class QLabel;
class QShortcut;
class QStackedWidget;
class QTabBar;

namespace widgets {

class NotebookTabBar;

class Notebook : public QWidget {
    Q_OBJECT
public:
    // Style words: "bottomtabs" puts the tabs along the bottom edge, "statustextleft"
    // aligns the status line left (else centred); other words are accepted and ignored.
    explicit Notebook(const std::vector<std::string>& styleWords = {}, QWidget* parent = nullptr);

    // Every major tab gets this size in pixels, made wider where the font needs more
    // room for a tab's text: all of them as wide as the widest then.
    void setMajorTabSize(int width, int height);

    // A new, empty page at the end; answers its id (never 0).
    int insertPage();
    // These answer false for an id that names no page.
    bool setStatusText(int pageId, std::string_view text);
    bool setTabText(int pageId, std::string_view text);  // "~" marks the mnemonic
    // Mnemonic keys that belong to something else in the window, its menu bar: a tab
    // with one of them still shows the underline but leaves the key alone, so that the
    // key does the same thing every time it is pressed. Replaces the keys given before.
    // Every tab's letter also turns to it with Alt+Shift, reserved or not.
    void reserveMnemonics(const QList<QKeySequence>& keys);
    // The notebook takes the window over and sizes it to the page area. A window set
    // before on that page is hidden and stays owned by the notebook.
    bool setPageWindow(int pageId, QWidget* window);
    bool turnToPage(int pageId);
    // The next or previous page, round from the last to the first; the tabs take the
    // focus. Ctrl+Tab and Ctrl+PageDown, Ctrl+Shift+Tab and Ctrl+PageUp do this from
    // anywhere in the notebook's window, before a field or list there sees the key.
    void turnBy(int step);

    std::vector<int> pageIds() const;  // in tab order
    int currentPage() const;           // 0 when there is no page
    std::string statusText(int pageId) const;
    std::string tabText(int pageId) const;
    QWidget* pageWindow(int pageId) const;

    QTabBar* tabBar() const;
    QLabel* statusLine() const;

private:
    struct Page {
        int id = 0;
        QWidget* slot = nullptr;     // holds the page window inside the stack
        QWidget* window = nullptr;
        std::string statusText;
        std::string tabText;
        QShortcut* letterKey = nullptr;  // Alt+Shift and the tab's letter
    };

    Page* page(int pageId);
    const Page* page(int pageId) const;
    void showPage(int index);
    void applyTabText(int index);
    void addPageKeys();

    std::vector<Page> pages_;
    int nextPageId_ = 1;
    QList<QKeySequence> reservedMnemonics_;
    NotebookTabBar* tabBar_;
    QStackedWidget* stack_;
    QLabel* statusLine_;
};

}  // namespace widgets
