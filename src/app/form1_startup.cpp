/*
 * Startup reads the placement file and the settings record from the program folder and applies
 * each item to the menus, the view, the open-bar boxes and the form's fields, then shows the
 * window. A command-line picture is decoded straight into the image first and later found in its
 * folder's file list. The save side mirrors the read side: settingsRecord and placement gather the
 * same values back into items, and writeSettingsFiles writes both files. The open bar must be
 * stacked before the file list's height is worked out, and the window stays hidden until every
 * step is done.
 */
#include "form1.h"

#include "builtin_pictures.h"
#include "command_line.h"
#include "platform/program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace lumivex::app {

using browse::FolderPrefix;

void Form1::startUp(const QString &commandLine)
{
    // 1. Hidden until the last step; the popup menu is not a menu-bar entry.
    visible = false;
    menus.setEnabled(QStringLiteral("m2"), false);
    actionPosition = -1;
    // The default key step; a non-empty keyMoveStep in the settings record replaces it later.
    keyMoveStep = QStringLiteral("1500");
    commandLinePath = commandLine;
    if (!commandLinePath.isEmpty())
        commandLinePath = QFileInfo(expandHome(commandLinePath)).absoluteFilePath();

    // 2. The command-line picture, straight into the image.
    if (!commandLinePath.isEmpty()) {
        openedFromCommandLine = true;
        view.Image1.visible = false;
        view.Image1.setStretch(false);
        // When decoding fails the image keeps what it had, but it is made visible again either
        // way.
        const platform::DecodedPicture picture = m_services.codec.load(commandLinePath);
        if (picture.ok())
            view.Image1.setPicture(picture.image);
        view.Image1.visible = true;
    }

    // 3. Window placement.
    const QStringList placementLines = readItems(platform::programFile(positionFileName), 5);
    // The first item is the window state; the size and position items are used only when that
    // state is missing or 0.
    const auto state = numericValue(placementLines[0]);
    if (state) {
        windowState = WindowState(*state);
        // A command-line start turns a saved state of 1 into Maximized, so a picture opened that
        // way gets the full window.
        if (openedFromCommandLine && *state == 1)
            windowState = WindowState::Maximized;
    }
    if (!state || *state == 0) {
        placementApplied = true;
        // Each value is taken only when it reads as a number; otherwise the current size or
        // position stays.
        if (const auto v = numericValue(placementLines[1])) view.W = double(*v);
        if (const auto v = numericValue(placementLines[2])) view.H = double(*v);
        if (const auto v = numericValue(placementLines[3])) windowLeft = double(*v);
        if (const auto v = numericValue(placementLines[4])) windowTop = double(*v);
    }

    // 4. The settings record.
    const SettingsRecord record = SettingsRecord::fromItems(
        readItems(platform::programFile(optionsFileName), SettingsRecord::itemCount));

    // 5. The favorite directory.
    favoriteDirectory = record.favoriteDirectory;
    lastDirectoryMode = numericValue(record.lastDirectoryMode).value_or(0);
    if (commandLinePath.isEmpty() && !favoriteDirectory.isEmpty())
        openFolder(favoriteDirectory);

    // 6. Logo.
    applyLogo(record.logoImage);

    // 7, 8. Start zoom.
    view.zoom100();
    // A start zoom of "0" means none, the value settingsRecord writes when setzls is unchecked.
    // Any other value is kept as zoomName even when it is not a known zoom name, but it is applied
    // only when it is one.
    if (record.startZoom != QLatin1String("0")) {
        menus.setChecked(QStringLiteral("setzls"), true);
        view.zoomName = record.startZoom;
        if (view::isZoomName(record.startZoom))
            view.runZoom(record.startZoom);
        if (record.bestFitOnStart == QLatin1String("1")) {
            menus.setChecked(QStringLiteral("beststart"), true);
            view.bestFit();
        }
        // zlock is cleared first, so the toggle always starts from the unchecked state.
        menus.setChecked(QStringLiteral("zlock"), false);
        view.toggleZoomLock();
    }

    // 9. Full screen on an opened file, once the window runs.
    fullScreenOnOpenValue = record.fullScreenOnOpen == QLatin1String("1");
    if (fullScreenOnOpenValue)
        menus.setChecked(QStringLiteral("fscreenopen"), true);
    // The pending flag is set only for a command-line picture, so opening a folder at start does
    // not go full screen.
    if (menus.checked(QStringLiteral("fscreenopen")) && !commandLinePath.isEmpty())
        fullScreenOnOpenPending = true;

    // 10, 11, 12, 13.
    if (!record.autohideAndShareColours.isEmpty()) {
        const CheckPair pair = pairFromCode(record.autohideAndShareColours);
        menus.setChecked(QStringLiteral("autohide"), pair.first);
        // With autohide on, the open bar starts at its hidden left position; otherwise it starts
        // at 0.
        setOpenBarLeft(pair.first ? view::ImageView::hiddenOpenBarLeft : 0);
        if (pair.second)
            menus.setChecked(QStringLiteral("cptodos"), true);
    }
    applyPositionLock(record.positionLock);
    if (const auto interval = numericValue(record.slideInterval))
        slideIntervalMs = int(*interval);
    {
        bool known = false;
        // There is no break, so when several filters share the key, setFileType runs for each in
        // list order.
        for (const FileTypeFilter &filter : fileTypeFilters) {
            if (record.fileTypeKey == QLatin1String(filter.key)) {
                setFileType(QLatin1String(filter.item));
                known = true;
            }
        }
        // A key matching no filter counts as the user's own pattern: every filter item is
        // unchecked and userfiles is checked.
        if (!known) {
            for (const FileTypeFilter &filter : fileTypeFilters)
                menus.setChecked(QLatin1String(filter.item), false);
            menus.setChecked(QStringLiteral("userfiles"), true);
            fileTypeKey = record.fileTypeKey;
            // An empty user pattern (a first start) lists the picture files
            // rather than nothing at all.
            File1.setPattern(record.fileTypeKey.isEmpty() ? QLatin1String(fileTypeFilters[1].pattern)
                                                          : record.fileTypeKey);
            emit listsChanged();
        }
    }

    // 14. Select the command-line file.
    if (openedFromCommandLine)
        findCommandLineFile();

    // 15 to 26.
    applyBackground(record.background);
    // value_or keeps the current value when the item is not a number.
    if (!record.openAllFiles.isEmpty())
        openAllFiles = numericValue(record.openAllFiles).value_or(openAllFiles);
    if (!record.openNoPreview.isEmpty())
        openNoPreview = numericValue(record.openNoPreview).value_or(openNoPreview);
    if (record.visibleFrame == QLatin1String("1"))
        menus.setChecked(QStringLiteral("visframe"), true);
    editingProgram = record.editingProgram.isEmpty() ? QStringLiteral("none") : record.editingProgram;
    if (record.fullScreenTitle == QLatin1String("1"))
        menus.setChecked(QStringLiteral("title"), true);
    if (record.cornerPreview == QLatin1String("1"))
        menus.setChecked(QStringLiteral("fpprev"), true);
    if (record.oneClickFolder == QLatin1String("1"))
        menus.setChecked(QStringLiteral("oneclick"), true);
    {
        const CheckPair pair = pairFromCode(record.slideMode);
        if (pair.first)
            menus.setChecked(QStringLiteral("loopi"), true);
        if (pair.second)
            menus.setChecked(QStringLiteral("sliderandom"), true);
        loopWasChecked = menus.checked(QStringLiteral("loopi"));
    }
    captureDelay = numericValue(record.captureDelay).value_or(captureDelay);
    if (!record.listTextColour.isEmpty())
        listTextColour = record.listTextColour;
    if (!record.listBackColour.isEmpty())
        listBackColour = record.listBackColour;
    if (!record.keyMoveStep.isEmpty())
        keyMoveStep = record.keyMoveStep;
    if (!record.galleryImageSize.isEmpty())
        galleryImageSize = numericValue(record.galleryImageSize).value_or(galleryImageSize);
    const std::pair<const QString *, const char *> checks[] = {
        {&record.alwaysShowMouse, "alwaysmouse"},       {&record.normalOpenDialog, "normalopen"},
        {&record.middleButtonAction, "mousemiddleaction"}, {&record.autoGifViewer, "autogif"},
        {&record.loopInFolder, "loopkeys"},
    };
    // Only "1" checks an item; any other value leaves the item as it already was rather than
    // unchecking it.
    for (const auto &[field, item] : checks)
        if (*field == QLatin1String("1"))
            menus.setChecked(QLatin1String(item), true);

    // 27. Shortcut bar and the open bar's stack.
    const bool barHidden = record.hideShortcutBar == QLatin1String("1");
    menus.setCaption(QStringLiteral("showshorbar"), barHidden ? QStringLiteral("\u00bb") : QStringLiteral("\u00ab"));
    menus.setChecked(QStringLiteral("hideshorbar"), barHidden);
    // A hidden shortcut bar lets the open bar start at the top (0); otherwise it starts 330 lower.
    view.T = barHidden ? 0 : 330;
    stackOpenBar();
    resized(view.W, view.H);

    // 29, 30.
    File1Box.height = view.H - (File1Box.top + 700);
    view.imageMoved = false;

    // 32. No command line and no favorite: the home folder.
    if (commandLinePath.isEmpty() && favoriteDirectory.isEmpty())
        openFolder(platform::homeFolder());

    // 33, 34.
    fullScreenSuspended = false;
    // Slideshow Pause and Stop stay disabled until a show starts.
    menus.setEnabled(QStringLiteral("pause"), false);
    menus.setEnabled(QStringLiteral("stop1"), false);
    loadActionList();
    readShortcutBarFile();

    // 35.
    visible = true;
    view.changed();
    emit layoutChanged();
}

void Form1::findCommandLineFile()
{
    const qsizetype slash = commandLinePath.lastIndexOf(QLatin1Char('/'));
    // The folder part keeps its trailing slash; a bare file name falls back to the current folder
    // ".".
    const QString folderPart = slash < 0 ? QString() : commandLinePath.left(slash + 1);
    openFolder(folderPart.isEmpty() ? QStringLiteral(".") : folderPart);

    // Names are compared without regard to case, as they were typed; where
    // this folder holds names differing only in case, the exact one wins.
    const QString wanted = commandLinePath.toLower();
    int match = -1;
    bool exact = false;
    // The search runs only when openFolder actually landed in the command-line folder; otherwise
    // no entry is matched.
    const bool sameFolder = browse::normalFolder(folderPart) == Dir1;
    for (int i = 0; sameFolder && i < File1.count(); ++i) {
        const QString entry = File1.entries().at(i);
        if (wanted != (Dir1 + entry).toLower() && wanted != (FolderPrefix(Dir1) + entry).toLower())
            continue;
        // A later case-only match replaces an earlier inexact one, but an exact one stops all
        // replacing. With entries "A.jpg" then "a.jpg" and the path ending in "a.jpg", match moves
        // from 0 to 1 and stops there.
        if (exact)
            continue;
        match = i;
        exact = File1.fullPath(i) == commandLinePath;
    }
    if (match >= 0)
        selectFile(match);
    // The title shows whatever entry the list holds selected. The "Not listed" ending is a title
    // that imageUnsaved counts as saved.
    if (File1.listIndex() >= 0) {
        setTitle(bareTitle + QStringLiteral(" \u00b7 [") + commandLinePath + QStringLiteral("] ") +
                 QString::number(File1.listIndex() + 1) + QStringLiteral(" of ") +
                 QString::number(File1.count()));
    } else {
        setTitle(bareTitle + QStringLiteral(" \u00b7 [") + commandLinePath + QStringLiteral("] Not listed"));
    }
}

void Form1::stackOpenBar()
{
    // Drive, folder, command and file boxes are placed one directly under the other, starting at
    // view.T.
    Drive1Box.top = view.T;
    Dir1Box.top = Drive1Box.top + Drive1Box.height;
    Command1Box.top = Dir1Box.top + Dir1Box.height;
    File1Box.top = Command1Box.top + Command1Box.height;
    emit layoutChanged();
}

void Form1::applyLogo(const QString &value)
{
    // An empty value and "none" both hide the logo and are kept as "none".
    if (value.isEmpty() || value == QLatin1String("none")) {
        logoValue = QStringLiteral("none");
        logoPicture = QImage();
        zorvan.visible = false;
    } else if (value == QLatin1String("default")) {
        logoValue = value;
        logoPicture = builtinLogo();
    } else {
        logoValue = value;
        const platform::DecodedPicture picture = m_services.codec.load(value);
        logoPicture = picture.image;
    }
    // The size is the picture's pixel size times 15, so a 64-pixel-wide logo is 960 wide. The logo
    // is hidden here for "none" and is never shown here.
    zorvan.width = logoPicture.width() * 15.0;
    zorvan.height = logoPicture.height() * 15.0;
    PlaceLogo();
}

void Form1::applyBackground(const QString &value)
{
    // A numeric value is a background colour and clears any image. Anything else is an image path,
    // and the colour text is kept for the next time the path is empty.
    if (numericValue(value)) {
        backgroundColourText = value;
        backgroundImagePath.clear();
        backgroundTile = QImage();
    } else {
        backgroundImagePath = value;
        backgroundTile = value.isEmpty() ? QImage() : m_services.codec.load(value).image;
    }
    emit backgroundChanged();
}

void Form1::applyPositionLock(const QString &code)
{
    const PositionLocks locks = positionLocksFromCode(code);
    // Each lock runs its menu command, in the order top, bottom, left, right.
    if (locks.top) runCommand(QStringLiteral("poslocktop"));
    if (locks.bottom) runCommand(QStringLiteral("poslockbottom"));
    if (locks.left) runCommand(QStringLiteral("poslockleft"));
    if (locks.right) runCommand(QStringLiteral("poslockright"));
}

void Form1::loadActionList()
{
    // actions.ini holds only the path of the action list. The menu caption shows that file's name
    // in lower case, even when the file cannot be read.
    const QString path = readItems(platform::programFile(QStringLiteral("actions.ini")), 1).at(0);
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString name = slash < 0 ? path : path.mid(slash + 1);
    menus.setCaption(QStringLiteral("actionset"), QStringLiteral("&Edit... (") + name.toLower() + QLatin1Char(')'));
    // The list is emptied before the checks, so a missing path or an unreadable file leaves no
    // actions.
    List1.clear();
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray &line : file.readAll().split('\n')) {
        // Line ends may be "\n" or "\r\n". Blank lines are dropped, so their positions are not
        // kept.
        const QString text = QString::fromUtf8(line).remove(QLatin1Char('\r'));
        if (!text.isEmpty())
            List1.append(text);
    }
}

void Form1::readShortcutBarFile()
{
    constexpr int buttons = 35;
    hiddenShortcutButtons.clear();
    const QString path = platform::programFile(QStringLiteral("scbar.ini"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    QStringList items;
    for (const QString &line : lines)
        items.append(line.trimmed());
    // Only one trailing empty item (the file's final line break) is dropped before the count
    // check.
    if (!items.isEmpty() && items.last().isEmpty())
        items.removeLast();
    // Fewer than 35 items leave every button shown; items past the 35th are ignored.
    if (items.size() < buttons)
        return;
    for (int i = 0; i < buttons; ++i) {
        const auto value = numericValue(items.at(i));
        // A non-numeric item stops reading, and the buttons recorded before it stay hidden.
        if (!value)
            return;
        // A 0 hides that button, counted from 1: a 0 on the third line hides button 3.
        if (*value == 0)
            hiddenShortcutButtons.append(i + 1);
    }
}

SettingsRecord Form1::settingsRecord() const
{
    const auto flag = [this](const char *item) { return booleanItem(menus.checked(QLatin1String(item))); };
    SettingsRecord r;
    r.autohideAndShareColours = pairCode(menus.checked(QStringLiteral("autohide")), menus.checked(QStringLiteral("cptodos")));
    r.slideInterval = numericItem(slideIntervalMs);
    r.fileTypeKey = fileTypeKey;
    // The image path wins when set; otherwise the colour text is written, which applyBackground
    // reads back as a colour.
    r.background = backgroundImagePath.isEmpty() ? backgroundColourText : backgroundImagePath;
    r.openAllFiles = numericItem(openAllFiles);
    r.openNoPreview = numericItem(openNoPreview);
    r.captureDelay = numericItem(captureDelay);
    r.visibleFrame = flag("visframe");
    r.startZoom = menus.checked(QStringLiteral("setzls")) ? view.zoomName : QStringLiteral("0");
    // With lastDirectoryMode 1 the current folder is saved as the favorite, so the next start
    // opens where this one ended.
    r.favoriteDirectory = lastDirectoryMode == 1 ? FolderPrefix(Dir1) : favoriteDirectory;
    r.editingProgram = editingProgram;
    r.fullScreenOnOpen = flag("fscreenopen");
    r.fullScreenTitle = flag("title");
    r.logoImage = logoValue;
    r.oneClickFolder = flag("oneclick");
    r.cornerPreview = flag("fpprev");
    r.bestFitOnStart = flag("beststart");
    r.lastDirectoryMode = numericItem(lastDirectoryMode);
    r.slideMode = pairCode(menus.checked(QStringLiteral("loopi")), menus.checked(QStringLiteral("sliderandom")));
    r.listTextColour = listTextColour;
    r.listBackColour = listBackColour;
    r.keyMoveStep = keyMoveStep;
    r.galleryImageSize = numericItem(galleryImageSize);
    r.alwaysShowMouse = flag("alwaysmouse");
    r.positionLock = positionLockCode({menus.checked(QStringLiteral("poslocktop")), menus.checked(QStringLiteral("poslockbottom")),
                                       menus.checked(QStringLiteral("poslockleft")), menus.checked(QStringLiteral("poslockright"))});
    r.normalOpenDialog = flag("normalopen");
    r.middleButtonAction = flag("mousemiddleaction");
    r.autoGifViewer = flag("autogif");
    r.loopInFolder = flag("loopkeys");
    r.hideShortcutBar = flag("hideshorbar");
    return r;
}

Placement Form1::placement() const
{
    // The same order in which startUp reads the five placement items.
    return {int(windowState), view.W, view.H, windowLeft, windowTop};
}

bool Form1::writeSettingsFiles() const
{
    // Both files are written even if the first write fails; the result is true only when both
    // succeed.
    const bool placed = writeItems(platform::programFile(positionFileName), placementItems(placement()));
    const bool saved = writeItems(platform::programFile(optionsFileName), settingsRecord().toItems());
    return placed && saved;
}

} // namespace lumivex::app
