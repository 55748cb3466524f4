// Demo first-person weapons of our own drawing: the bare hands
// ("WEAPON10.CIF"), the bow ("WEAPON09.CIF"), the long blade ("WEAPON04.CIF",
// drawn in the metal colours 112 to 127 so that the metals re-dye it) and
// the casting hands of the five elements ("FIRE00C6.CIF", "FRST00C6.CIF",
// "POIS00C6.CIF", "SHOK00C6.CIF", "MJIC00C6.CIF", six records each, each
// element in its own colours). Palette ART_PAL.COL;
// index 0 is transparent.
#include "DemoData.h"

#include "fixtures/BinaryWriter.h"
#include "fixtures/images/WeaponAnimWriter.h"

#include <filesystem>

namespace km::demo {
namespace {

using Shape = fixtures::WeaponAnimWriter::Shape;

void BuildWeapons(const std::filesystem::path& dataFolder)
{
    using fixtures::WeaponAnimWriter;
    fixtures::WriteFile(dataFolder / "WEAPON10.CIF",
                        WeaponAnimWriter::BuildWeapon(Shape{64, 40, 40}, Shape{80, 50, 40}));
    fixtures::WriteFile(dataFolder / "WEAPON04.CIF",
                        WeaponAnimWriter::BuildWeapon(Shape{50, 90, 112}, Shape{70, 90, 112}));
    fixtures::WriteFile(dataFolder / "WEAPON09.CIF", WeaponAnimWriter::BuildBow(Shape{90, 100, 104}));
    fixtures::WriteFile(dataFolder / "FIRE00C6.CIF", WeaponAnimWriter::BuildCastingHands(Shape{100, 60, 200}));
    fixtures::WriteFile(dataFolder / "FRST00C6.CIF", WeaponAnimWriter::BuildCastingHands(Shape{100, 60, 136}));
    fixtures::WriteFile(dataFolder / "POIS00C6.CIF", WeaponAnimWriter::BuildCastingHands(Shape{100, 60, 168}));
    fixtures::WriteFile(dataFolder / "SHOK00C6.CIF", WeaponAnimWriter::BuildCastingHands(Shape{100, 60, 80}));
    fixtures::WriteFile(dataFolder / "MJIC00C6.CIF", WeaponAnimWriter::BuildCastingHands(Shape{100, 60, 48}));
}

const DemoStepRegistration registration{"weapons", 12, &BuildWeapons};

} // namespace
} // namespace km::demo
