#pragma once

#include <QObject>
#include <QString>

#include <algorithm>

namespace lumivex::progress {

/// The progress window of the long runs (JPG Maker, the galleries), without
/// widgets: a bar from 0 to its maximum and, under it, a line that names the
/// file being read. The window is a black strip at the top edge of the
/// screen, above every window; it grows to show the line only while a line
/// is set.
class Progress : public QObject {
    Q_OBJECT
public:
    /// The window's size in twips: the bar alone, and with the line.
    static constexpr double widthTwips = 3855;
    static constexpr double barHeightTwips = 255;
    static constexpr double withLineHeightTwips = 405;
    /// Where the line starts, from the window's top.
    static constexpr double lineTopTwips = 240;

    explicit Progress(QObject *parent = nullptr);

    /// Opens the window with an empty bar of `maximum` steps.
    void open(int maximum);
    /// Closes it; the bar and the line are cleared.
    void close();
    bool isOpen() const { return m_open; }

    int maximum() const { return m_maximum; }
    int value() const { return m_value; }
    /// Moves the bar; a value below 0 or beyond the maximum is ignored.
    void setValue(int value);

    /// Shows `text` under the bar (the window grows to show it), or hides
    /// the line when `text` is empty.
    void setLine(const QString &text);
    const QString &line() const { return m_line; }
    double heightTwips() const { return m_line.isEmpty() ? barHeightTwips : withLineHeightTwips; }

signals:
    /// The window opened or closed: the main window shows or removes it.
    void openChanged();
    /// The bar or the line changed: the window draws them again.
    void changed();

private:
    bool m_open = false;
    int m_maximum = 0;
    int m_value = 0;
    QString m_line;
};

} // namespace lumivex::progress
