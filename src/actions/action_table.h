#pragma once

#include "browse/picture_movement.h"
#include "view/image_view.h"

#include <QString>
#include <optional>
#include <span>

namespace lumivex::actions {

/// What an action does when it runs.
enum class ActionKind { Zoom, ZoomIn, ZoomOut, Move, CenterImage, Previous, Next };

/// One action: its text in the action list and its files, the caption of
/// its button in the Actions window, and what it does.
struct Action {
    const char *text;
    const char *button; // "" where the button shows only a picture
    ActionKind kind;
    view::Zoom zoom = view::Zoom::Percent100;                     // Zoom only
    browse::MoveDirection direction = browse::MoveDirection::Up; // Move only
};

/// Every action, in the order the executor compares them and the Actions
/// window lays out their buttons.
std::span<const Action> actionTable();

/// The mark that chains an entry to the one after it: both run in one step.
inline constexpr char16_t chainMark = u'&';

/// An entry of an action list read as an action.
struct ActionEntry {
    const Action *action;
    bool chained;
};

/// The action an entry names: a text of the table, exactly (letter case and
/// blanks count), optionally followed by one chain mark. None for any other
/// text.
std::optional<ActionEntry> readEntry(const QString &entry);

/// Whether an entry ends with the chain mark.
bool isChained(const QString &entry);

/// Whether every entry of a list that is not empty is chained: a step over
/// it would never end, so such a list is not saved.
bool everyEntryChained(const QStringList &entries);

} // namespace lumivex::actions
