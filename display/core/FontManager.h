#pragma once

#include "FontTable.h"

namespace vorda {

class FontManager {
  public:
    virtual void setFontTable(FontTable* table) = 0;
    virtual FontTable* lookupFontTable(const char* name) = 0;
};

// Holds one font table and hands it out for every name.
class DefaultFontManager : public FontManager {
  public:
    DefaultFontManager();
    void setFontTable(FontTable* table) override;
    FontTable* lookupFontTable(const char* name) override;

    FontTable* fontTable;
};

}  // namespace vorda
