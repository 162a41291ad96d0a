// "Inventory": items with amounts as "name/amount" texts, per-item maxima as "name,max",
// optionally kept in a game attribute so the list outlives the scene.
#pragma once

#include <optional>
#include <string>

#include "engine/Script.h"

namespace mw {

class Design_56_56_Inventory : public ActorScript {
public:
    Design_56_56_Inventory(Engine* e, ActorPtr a);
    std::string className() const override { return "Design_56_56_Inventory"; }
    void init() override;

    virtual double _customBlock_GetMaxCapacity(const OptText& item);
    virtual bool _customBlock_InventoryFull();
    virtual bool _customBlock_CheckMaximumAmount(const OptText& item);
    virtual std::string _customBlock_GetItematIndex(double index);
    virtual double _customBlock_GetAmount(const OptText& item);
    virtual void _customBlock_EraseItem(const OptText& item);
    virtual void _customBlock_AddItem(const OptText& item, double amount);
    virtual void _customBlock_RemoveItem(const OptText& item, double amount);
    static double _customBlock_IndexofItem(const Value& item, const Value& list);

    bool _SaveInventory = false;
    Value _ItemName;
    OptText _InventoryGameAttribute;
    Value _Inventory;
    bool _LimitAmountofItems = false;
    double _MaximumAmount = 99;
    Value _MaximumAmountList;
    bool _LimitInventorySlots = false;
    Value actorRef_;
    double _MaximumSlots = 0;

    // One "name<sep>amount" text split at its last separator, so that a name may itself
    // hold the separator; without one the whole text is the name and there is no amount.
    struct Parts {
        std::string name;
        std::optional<std::string> amount;
    };
    static Parts split(const std::string& text, char sep);
    // An amount text as a number: none reads 0, a text without a number NaN.
    static double amountOf(const std::optional<std::string>& text);

private:
    ListPtr entries();
    size_t entryCount();
    std::optional<std::string> listedMaximum(const std::string& item) const;
    bool isListed(const std::string& item) const;
    void save();
};

}  // namespace mw
