#pragma once

#include <optional>
#include <string>
#include <vector>

#include "assetc/FileSet.h"
#include "assetc/Language.h"

namespace zubrix::assetc {

class TextTable;
struct Catalog;
struct SourceFile;
struct SvgShared;

// The jobs that the cache may spare. Each returns files by their path inside their tree and, under
// CATALOG_ENTRY, what it adds to the catalog. Each throws AssetError naming the file at fault.
inline const std::string CATALOG_ENTRY;  // no file has an empty path

struct PictureContext {
    const TextTable& texts;
    const SvgShared& shared;
};

// Without a language, a source with wording gives a picture a language: NAME, NAME_en and NAME_tw.
FileSet buildAtlas(const std::string& name, const std::vector<const SourceFile*>& sources,
                   std::optional<Language> language, const PictureContext& context);
FileSet buildSkeleton(const std::string& name, const SourceFile& skeleton,
                      const std::vector<const SourceFile*>& pictures, std::optional<Language> language,
                      const PictureContext& context);
// PICTURE.png beside the source for each of its pictures.
FileSet buildPictures(const SourceFile& source, const PictureContext& context);
FileSet buildSound(const SourceFile& source);

void addToCatalog(const std::string& entry, Catalog& catalog);

// Where skeleton a-b-c lies: "spine/a/b/".
std::string skeletonFolder(const std::string& name);

}  // namespace zubrix::assetc
