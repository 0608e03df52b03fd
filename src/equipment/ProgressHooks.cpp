/*
 * Creates each hook table on first use and returns that same object afterwards.
 */
#include "equipment/ProgressHooks.h"

InventoryView& InventoryView::Get() {
    static InventoryView view;
    return view;
}

ProgressHooks& ProgressHooks::Get() {
    static ProgressHooks hooks;
    return hooks;
}
