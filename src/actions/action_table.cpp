/*
 * Holds the fixed table of actions and reads list entries against it. readEntry strips a trailing
 * chain mark and then looks for the action whose text matches exactly. It returns a pointer into
 * the static table, valid for the whole program, together with whether the entry was chained.
 */
#include "action_table.h"

#include <algorithm>

namespace lumivex::actions {

namespace {

using browse::MoveDirection;
using view::Zoom;
using K = ActionKind;

// Entries match the first field. The move rows fill the zoom field with Percent100, which perform
// ignores for Move.
constexpr Action actions[] = {
    {"25%", "&25%", K::Zoom, Zoom::Percent25},
    {"50%", "&50%", K::Zoom, Zoom::Percent50},
    {"75%", "&75%", K::Zoom, Zoom::Percent75},
    {"100%", "&100%", K::Zoom, Zoom::Percent100},
    {"150%", "150%", K::Zoom, Zoom::Percent150},
    {"200%", "&200%", K::Zoom, Zoom::Percent200},
    {"300%", "&300%", K::Zoom, Zoom::Percent300},
    {"400%", "&400%", K::Zoom, Zoom::Percent400},
    {"500%", "500%", K::Zoom, Zoom::Percent500},
    {"Best Fit", "&Best Fit", K::Zoom, Zoom::BestFit},
    {"Zoom In", "+", K::ZoomIn},
    {"Zoom Out", "-", K::ZoomOut},
    {"Up", "", K::Move, Zoom::Percent100, MoveDirection::Up},
    {"Down", "", K::Move, Zoom::Percent100, MoveDirection::Down},
    {"Left", "", K::Move, Zoom::Percent100, MoveDirection::Left},
    {"Right", "", K::Move, Zoom::Percent100, MoveDirection::Right},
    {"Center Image", "\u00a9", K::CenterImage},
    {"Previous", "&Previous", K::Previous},
    {"Next", "&Next", K::Next},
};

} // namespace

std::span<const Action> actionTable()
{
    return actions;
}

std::optional<ActionEntry> readEntry(const QString &entry)
{
    const bool chained = isChained(entry);
    const QString text = chained ? entry.chopped(1) : entry;
    for (const Action &action : actions) {
        // The match is exact and case-sensitive: "best fit" names no action.
        if (text == QString::fromUtf8(action.text))
            return ActionEntry{&action, chained};
    }
    return std::nullopt;
}

bool isChained(const QString &entry)
{
    return entry.endsWith(chainMark);
}

bool everyEntryChained(const QStringList &entries)
{
    // Returns false for an empty list, so saveAs lets an empty list through.
    return !entries.isEmpty() && std::all_of(entries.begin(), entries.end(), isChained);
}

} // namespace lumivex::actions
