/*
 * Runs the row update by passing the session to editEntries.
 */
#include "editing/update_rows.hpp"

#include "editing/entry_screen.hpp"

namespace editing {

void updateRowsCommand(core::Session& session)
{
    editEntries(session, EditedEntry::Row);
}

}  // namespace editing
