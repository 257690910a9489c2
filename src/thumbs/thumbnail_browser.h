#pragma once

#include "browse/file_list_host.h"
#include "browse/folder_listing.h"
#include "platform/dialogs.h"
#include "platform/picture_codec.h"
#include "thumbnail_maker.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace lumivex::thumbs {

/// What the thumbnail browser needs from the main window: its open folder
/// and file list (opening a thumbnail shows it there as a click in the list
/// would), the picture codec and the decode workers it shares.
class ThumbnailHost : public browse::FileListHost {
public:
    /// The main window's open folder.
    virtual QString &folder() = 0;
    /// Opens a folder in the main window's open bar; false when it cannot be read.
    virtual bool openFolder(const QString &path) = 0;
    /// Puts the picture back in its place (See Picture).
    virtual void recentreImage() = 0;
    virtual void giveFileListFocus() = 0;
    virtual bool fullScreenShows() const = 0;
    virtual void closeFullScreen() = 0;
    /// Shows the browser's window, raised (made on first use).
    virtual void showThumbnailsWindow() = 0;
    virtual void closeGifViewer() = 0;
    virtual platform::PictureCodec &codec() = 0;
    /// Runs work on the decode workers the main window's pictures use.
    virtual void runOnDecodeWorkers(std::function<void()> work) = 0;
    virtual int decodeWorkerCount() const = 0;
    /// Runs work nobody waits for (writing the shared cache) off the
    /// user-interface thread, after the work already asked for.
    virtual void runInBackground(std::function<void()> work) { runOnDecodeWorkers(std::move(work)); }
};

/// The file-name patterns of the pictures the browser shows.
inline constexpr char thumbnailFilesPattern[] = "*.bmp;*.dib;*.gif;*.jpg;*.wmf;*.emf;*.ico";

/// One thumbnail of the grid.
struct ThumbnailCell {
    QString name;      // the file name, also the caption
    QImage thumbnail;  // 64 x 64
    QString toolTip;   // the name once the cell has been clicked
};

/// The progress box over the status bar while thumbnails are made.
struct ThumbnailProgress {
    bool visible = false;
    int percent = 0;
    QString text;
};

/// The thumbnail browser without its window: a chosen folder's pictures as
/// a grid of 64 x 64 thumbnails with their names, and opening one of them in
/// the main window. Thumbnails are taken from the desktop's shared cache when
/// it holds them, else made on the decode workers and written to it; they come in
/// in the folder's order, the progress advancing file by file, and only the
/// thumbnails are kept. A new load, closing the window or the browser's end
/// drops the work at once (a decode under way is let finish and its result
/// dropped).
class ThumbnailBrowser : public QObject {
    Q_OBJECT
public:
    /// The window's caption before a folder is chosen.
    static inline const QString bareCaption = QStringLiteral("Thumbs...");
    /// The folder picker's prompt.
    static inline const QString folderPrompt = QStringLiteral("Choose the folder of pictures to show as thumbnails");

    /// How many files a load hands each decode worker ahead of the
    /// thumbnails taken in.
    static constexpr int filesAheadPerWorker = 8;

    explicit ThumbnailBrowser(ThumbnailHost &host, QObject *parent = nullptr);
    ~ThumbnailBrowser() override;

    /// The main window's command: closes the full-screen view, then shows
    /// the browser's window.
    void showWindow();
    /// The window is on screen: the first time after it opened, the folder
    /// is asked for at once (through `owner`, the window's dialogs).
    void windowShown(platform::Dialogs &owner);
    /// The window closed: the work stops and everything is forgotten.
    void windowClosed();

    /// Browse: asks for a folder and loads its thumbnails; a cancelled
    /// question or a folder that cannot be read changes nothing.
    void browseFolder(platform::Dialogs &owner);
    /// Refresh: reads the folder again and makes its thumbnails anew.
    void refresh();
    /// The device pixels a pixel of the window's screen: thumbnails made from
    /// now on have as many more pixels.
    void setDevicePixelRatio(double ratio) { m_devicePixelRatio = ratio; }

    /// A click on a cell: selects it and gives it its name as tool tip.
    void selectCell(int index);
    /// Open: shows the selected cell's picture in the main window, which
    /// opens its folder.
    void openSelected();

    const QString &caption() const { return m_caption; }
    /// The folder shown in the status bar (ending in "/"), "" before one is chosen.
    const QString &statusFolder() const { return m_statusFolder; }
    /// The folder as the picker returned it.
    const QString &chosenFolder() const { return m_chosenFolder; }
    const std::vector<ThumbnailCell> &cells() const { return m_cells; }
    int selectedIndex() const { return m_selected; }
    const ThumbnailProgress &progress() const { return m_progress; }
    /// True while thumbnails are being made.
    bool loading() const { return bool(m_run); }

signals:
    void captionChanged();
    void statusFolderChanged();
    /// Every cell was removed.
    void cellsCleared();
    void cellAdded(int index);
    void progressChanged();
    void selectionChanged();
    /// A load has ended: the grid is laid out again and its first cell takes
    /// the focus.
    void loadFinished();

private:
    struct Run;
    struct Workers;

    /// Makes the thumbnails of the hidden list's files as it holds them.
    void load();
    void cancelRun();
    void submitMore();
    void takeResult(const std::shared_ptr<Run> &run, int index, std::optional<QImage> thumbnail);
    void takeInReady();
    void finish();
    void showProgressFor(int index);
    void setCaption(const QString &text);
    QString captionWith(qint64 count) const;

    ThumbnailHost &m_host;
    std::shared_ptr<Workers> m_workers;
    bool m_shownBefore = false;
    QString m_chosenFolder;
    browse::FileListModel m_files; // the chosen folder's picture files; never shown
    QString m_caption = bareCaption;
    QString m_statusFolder;
    std::vector<ThumbnailCell> m_cells;
    int m_selected = 0;
    ThumbnailProgress m_progress;

    // The load under way: its results wait here, by file, until those of
    // every file before them are in.
    std::shared_ptr<Run> m_run;
    struct Result {
        bool in = false;                   // the file's work is done
        std::optional<QImage> thumbnail;   // nothing: not a readable picture
    };
    std::vector<Result> m_results;
    int m_nextToSubmit = 0;
    int m_nextToTake = 0;
    int m_inFlight = 0;
    ThumbnailColours m_colours;
    double m_devicePixelRatio = 1;
    SharedThumbnailCache m_sharedCache{SharedThumbnailCache::userFolder()}; // of the load under way
    bool m_sharingThumbnails = true; // of the load under way
};

} // namespace lumivex::thumbs
