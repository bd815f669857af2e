#pragma once
// The headless player's sale of a crowded herd of a kind its keepers do not
// feed: once a game day, where one of the herd has grown hungry past the
// second hunger level and the herd, each counted at a grown one's footprint,
// covers more than a quarter of the exhibit's dry ground, it sells the
// surplus, the youngest first, as a player sells from the animal's panel.
// Seventeen giraffes of footprint 2 in an exhibit of 15 x 15 cells stood in
// each other's way to their trees, their walks there failed, and one
// starved after another until fourteen were left.
class Zoo;

// The animals sold.
int sell_crowded_browsers(Zoo& zoo);
