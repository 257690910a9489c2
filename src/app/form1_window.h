#pragma once

#include "form1.h"

#include <QComboBox>
#include <QHash>
#include <QListWidget>
#include <QMainWindow>
#include <QPixmap>
#include <QPushButton>
#include <QAction>
#include <QMenu>

namespace lumivex::app {

/// The image area: draws the background, the picture and the logo of the
/// main window's state, and holds the open bar's widgets.
class ViewArea : public QWidget {
    Q_OBJECT
public:
    explicit ViewArea(Form1 &form, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

signals:
    void sizeChanged();

private:
    void drawPicture(QPainter &painter, const view::ImageControl &image);
    /// True when the point lies on the shown, enabled picture.
    bool onPicture(QPointF position) const;
    QPointF inPicture(QPointF position) const; // twips inside the picture

    // Where the last press went while a button is held: the picture or the
    // background receives the moves and the release, as a captured control would.
    enum class Target { None, Picture, Background };
    Target m_pressed = Target::None;
    bool m_doubleClicked = false;

    Form1 &m_form;
    // The last shrunk copy of the picture, kept while its size does not change.
    qint64 m_scaledKey = 0;
    QSize m_scaledSize;
    QImage m_scaled;
};

/// The main window: menus from the menu table, the open bar and the image
/// area, all drawn from a Form1.
class Form1Window : public QMainWindow {
    Q_OBJECT
public:
    explicit Form1Window(Form1 &form);

    /// Gives the window the placement the state holds; called before showing.
    void applyPlacement();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    void syncMenuItem(const QString &name);
    void syncLayout();
    void syncLists();
    void syncTitle();
    void reportSize();
    void showPopup(const QString &menuName);
    void syncPointer();

    Form1 &m_form;
    ViewArea *m_area = nullptr;
    QWidget *m_shortcutBar = nullptr;
    QComboBox *m_drive = nullptr;
    QListWidget *m_dir = nullptr;
    QPushButton *m_seePicture = nullptr;
    QListWidget *m_file = nullptr;
    QWidget *m_hidebar = nullptr;
    QHash<QString, QAction *> m_actions;
    QHash<QString, QMenu *> m_menus;
    bool m_syncingLists = false;
};

} // namespace lumivex::app
