// The list colours the windows take: which widgets take them, and the
// application's colours for "default".
#include "appearance/list_colours_widgets.h"
#include "fakes/fake_dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace lumivex;

namespace {

// An appearance on a host that answers only what the colours read.
class ColoursHost final : public appearance::AppearanceHost {
public:
    // Both the view and the menus() answer share this one state, so checking ColoursToAllWindows
    // in it is what the colour code sees.
    menus::MenuState state;
    view::ImageView shown{state};
    fakes::FakeDialogs questions;
    menus::CommandRegistry registry;

    menus::MenuState &menus() override { return state; }
    const menus::MenuState &menus() const override { return state; }
    menus::CommandRegistry &commands() override { return registry; }
    view::ImageView &view() override { return shown; }
    const view::ImageView &view() const override { return shown; }
    // std::abort ends the whole test run, so a colour path that reached for the codec would show
    // up at once instead of passing.
    platform::PictureCodec &codec() override { std::abort(); }
    platform::Dialogs &dialogs() override { return questions; }
    // The remaining answers are empty or do nothing; the colour code under test needs none of
    // them.
    QString currentFilePath() const override { return {}; }
    QString favoriteDirectory() const override { return {}; }
    bool suspendFullScreen() override { return false; }
    void resumeFullScreen() override {}
    void closeFullScreen() override {}
    void placeFullScreenLogo() override {}
    void recentreImage() override {}
};

// One widget of each kind the colours might reach; the layout reparents each pointer to window,
// which deletes them along with itself.
struct Window {
    QWidget window;
    QListWidget *list = new QListWidget;
    QLineEdit *field = new QLineEdit;
    QComboBox *combo = new QComboBox;
    QPushButton *button = new QPushButton(QStringLiteral("Ok"));
    QLabel *label = new QLabel(QStringLiteral("Images in List: 0"));
    Window()
    {
        auto *layout = new QVBoxLayout(&window);
        for (QWidget *widget : {static_cast<QWidget *>(list), static_cast<QWidget *>(field),
                                static_cast<QWidget *>(combo), static_cast<QWidget *>(button),
                                static_cast<QWidget *>(label)})
            layout->addWidget(widget);
        // Editable, the combo box gets a line edit of its own, whose colours are checked below.
        combo->setEditable(true);
    }
};

TEST(ListColours, WindowsTakeThemOnlyWhileAskedAndOnlyInListsFieldsAndComboBoxes)
{
    ColoursHost host;
    appearance::Appearance appearance(host);
    // The expected colours show the low byte read as red: 255 gives 255,0,0 and 16711680 gives
    // 0,0,255.
    appearance.listTextColour = QStringLiteral("255");      // red
    appearance.listBackColour = QStringLiteral("16711680"); // blue
    const QPalette standard = QApplication::palette();

    // Shared while ColoursToAllWindows is unchecked, the list keeps the application's base colour.
    Window off;
    appearance::shareListColours(&off.window, appearance);
    EXPECT_EQ(off.list->palette().color(QPalette::Base), standard.color(QPalette::Base));

    host.state.setChecked(menus::MenuItem::ColoursToAllWindows, true);
    // A fresh window, since off has already been through shareListColours with the option
    // unchecked.
    Window on;
    appearance::shareListColours(&on.window, appearance);
    for (QWidget *widget : {static_cast<QWidget *>(on.list), static_cast<QWidget *>(on.field),
                            static_cast<QWidget *>(on.combo)}) {
        SCOPED_TRACE(widget->metaObject()->className());
        EXPECT_EQ(widget->palette().color(QPalette::Text), QColor(255, 0, 0));
        EXPECT_EQ(widget->palette().color(QPalette::Base), QColor(0, 0, 255));
    }
    // A combo box takes the pair for its button roles too.
    EXPECT_EQ(on.combo->palette().color(QPalette::ButtonText), QColor(255, 0, 0));
    EXPECT_EQ(on.combo->palette().color(QPalette::Button), QColor(0, 0, 255));
    // The combo box's own field follows it.
    EXPECT_EQ(on.combo->lineEdit()->palette().color(QPalette::Base), QColor(0, 0, 255));
    // Buttons and labels are not among the shared widgets and keep the application palette.
    EXPECT_EQ(on.button->palette().color(QPalette::Button), standard.color(QPalette::Button));
    EXPECT_EQ(on.label->palette().color(QPalette::WindowText), standard.color(QPalette::WindowText));

    // "default": the application's colours again.
    appearance.listTextColour = QStringLiteral("default");
    appearance.listBackColour = QStringLiteral("default");
    // colourList with listColours() read after the change puts the standard Text and Base back on
    // a list that had the custom pair.
    appearance::colourList(on.list, appearance.listColours());
    EXPECT_EQ(on.list->palette().color(QPalette::Text), standard.color(QPalette::Text));
    EXPECT_EQ(on.list->palette().color(QPalette::Base), standard.color(QPalette::Base));
}

} // namespace
