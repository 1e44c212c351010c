#pragma once

#include <cstdint>
#include <vector>

#include "cards/Side.h"
#include "simulation/game/Card.h"
#include "simulation/game/TableGeometry.h"
#include "simulation/table/TableRenderer.h"

namespace tallovik {

// How many card edges a reader collects from a play as the table draws it at the given size: it
// starts at the outer card's left border and steps one card pitch inwards as long as it meets a
// card border there. Every card's left border shows, except where a glare group (four of a kind,
// the joker pair) washes the inner ones out; a card's right border shows only where no later
// card covers it. A plain play of n cards so gives n, a glare group 1. A reader compares plays by
// this number, not by their cards: two plays that give the same number look like one play.
int32_t CollectedEdges(const std::vector<Card>& play, Side side, const TableGeometry& geometry,
                       const TableLook& look);

}  // namespace tallovik
