/*
 * Both commands run one shared editing screen, differing only in the entry kind passed.
 */
#include "editing/entry_commands.hpp"

#include "editing/entry_screen.hpp"

namespace editing {

void updateRowsCommand(core::Session& session)
{
    editEntries(session, EditedEntry::Row);
}

void changeColumnsCommand(core::Session& session)
{
    editEntries(session, EditedEntry::Column);
}

}  // namespace editing
