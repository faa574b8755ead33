/*
 * Runs the shared entry editing screen on the problem's columns.
 */
#include "editing/change_columns.hpp"

#include "editing/entry_screen.hpp"

namespace editing {

void changeColumnsCommand(core::Session& session)
{
    editEntries(session, EditedEntry::Column);
}

}  // namespace editing
