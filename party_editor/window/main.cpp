/*
 * Hands the command line to Common::runEditor, which runs PartyWindow.
 */
#include "party_editor/window/party_window.h"

#include "common/widgets/editor_main.h"

int main(int argc, char *argv[])
{
    return Common::runEditor<Vessivar::PartyWindow>(argc, argv);
}
