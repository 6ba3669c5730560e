// The help manager's own window: a page browser that reads from the help file, with the
// index beside it when asked for.
#pragma once

#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

class QHelpEngine;
class QHelpIndexWidget;

namespace widgets {

// Loads the help file's pages (qthelp: addresses) and everything they refer to.
class HelpBrowser final : public QTextBrowser {
    Q_OBJECT
public:
    HelpBrowser(QHelpEngine& engine, QWidget* parent);
    QVariant loadResource(int type, const QUrl& name) override;

    // Goes where a link of the page leads, as Enter on it does.
    void follow(const QString& href);

protected:
    bool focusNextPrevChild(bool next) override;

private:
    QHelpEngine& engine_;
};

class HelpWindow final : public QWidget {
    Q_OBJECT
public:
    HelpWindow(QHelpEngine& engine, const QString& title);

    void showPage(const QUrl& page);
    void showUsingHelp();
    void showIndex();

    HelpBrowser* browser() const { return browser_; }
    QHelpIndexWidget* index() const { return index_; }

private:
    // In front, over the active window, wholly on the screen.
    void bringUp();
    void placeOnScreen();
    void keepFrameOnScreen();

    QHelpEngine& engine_;
    HelpBrowser* browser_;
    QHelpIndexWidget* index_ = nullptr;  // made when first shown; the index builds in the background
};

}  // namespace widgets
