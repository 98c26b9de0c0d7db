#pragma once

namespace zubrix {

// The end of the conversation that a reader or writer stands at. The wire is not symmetric: the client
// writes the elements of a record list as bare bodies and reads them as complete values, and the server
// (with the setting compiler) does the opposite. Only the server writes integers without a named
// identifier; it writes them, and lists and maps, under their usual identifiers.
enum class WireSide { Client, Server };

}  // namespace zubrix
