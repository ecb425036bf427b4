#pragma once
// Lays every PNG under a folder on one enlarged sheet, to look at the art all together.

#include "PixelArtSource.h"

#include <string>

namespace ka {

class ContactSheet {
public:
    static PixelArtImage Make(const std::string& folder, int zoom);
};

}  // namespace ka
