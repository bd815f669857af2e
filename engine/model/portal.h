#pragma once
// A link between two sectors for the portal walk. The sector only keeps and
// deletes its portals.
class Portal {};
