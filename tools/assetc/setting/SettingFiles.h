#pragma once

#include "assetc/Compiler.h"
#include "assetc/FileSet.h"

namespace zubrix::assetc {

class TextTable;

// The setting step of the asset compiler: one GameDef a language, from the texts and settings/, written
// as the packaged copies 0.dat, 0.en.dat and 0.tw.dat and as the served downloads
// setting/setting.dat.VERSION.13 and setting/setting.dat.CLASS.VERSION.13.
//
// settings/ holds JSON, comments allowed:
//   setting.json        {"version": N}, the setting version
//   others.json         the "others" values by key: whole numbers, texts or lists of them
//   TABLE.json          one map of GameDef by its field name ("craneGameMap", "ticketMap", ...): the
//                       records by id in their readable form (JsonFieldReader)
// Anywhere in them, {"ja": TEXT, "en": TEXT, "tw": TEXT} is a text in each language. The dictionary's
// uitext is every key of the texts; its other tables and lists are left empty. fileInfoMap lists the size
// and hash of every file under rsrc/ and rsrc_*/ of the served tree, the files the client may download.
//
// A record with an "id" must stand under it, and a crane game's posDefID must name a start layout.
// Throws AssetError naming the file and the key path at fault.
Compiler::SettingFiles buildSettingFiles(const TextTable& texts, const FileSet& settings,
                                         const FileSet& served);

}  // namespace zubrix::assetc
