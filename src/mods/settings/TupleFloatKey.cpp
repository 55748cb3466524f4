/*
 * Moves an optional pair of floats between Value, a row of two number boxes, comma-separated text
 * and JSON.
 */
#include "mods/settings/TupleFloatKey.h"

#include "mods/settings/KeyValueJson.h"
#include "ui/elements/MultiTextBox.h"

namespace km {

std::shared_ptr<BaseScreenComponent> TupleFloatKey::OnWindow(IModSettingsWindow&, float x, float y, int32_t&)
{
    // An absent pair is shown as a default FloatPair; showing it does not change Value.
    const FloatPair shown = Value.value_or(FloatPair{});
    return MultiTextBox::Make(
        Rect(x + 95, y, 40, 6),
        [shown](MultiTextBox& box) { box.DoLayout(std::vector<float>{shown.First, shown.Second}); }, -1);
}

void TupleFloatKey::OnRefreshWindow(BaseScreenComponent& control)
{
    const FloatPair shown = Value.value_or(FloatPair{});
    static_cast<MultiTextBox&>(control).DoLayout(std::vector<float>{shown.First, shown.Second});
}

void TupleFloatKey::OnSaveWindow(BaseScreenComponent& control)
{
    Value = static_cast<MultiTextBox&>(control).GetFloatTuple(0);
}

std::string TupleFloatKey::Serialize() const
{
    // An absent pair gives an empty text; without this test the line below would read through an
    // empty optional.
    if (!Value)
        return {};
    return Join(std::vector<float>{Value->First, Value->Second});
}

void TupleFloatKey::Deserialize(const std::string& text)
{
    // The numbers go to a local list first, so a failure leaves Value whole. "0.5,1.25" gives two
    // items and sets the pair.
    std::vector<float> items;
    if (!TrySplit(text, 2, items))
        return;
    // One number alone leaves the pair as it was.
    if (items.size() != 2)
    {
        LogFailedSplit(text, "Two values separated by ',' are needed.");
        return;
    }
    Value = FloatPair(items[0], items[1]);
}

void TupleFloatKey::WriteMembers(JsonText::Json& json) const { json["Value"] = KeyValueJson::PairToJson(Value); }

void TupleFloatKey::ReadMembers(const JsonText::Json& json) { KeyValueJson::PairFromJson(json, "Value", Value); }

} // namespace km
