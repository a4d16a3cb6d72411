/*
 * Starts the item editor by passing its window class to the shared editor start-up, whose result
 * becomes the exit code.
 */
#include "common/editor_main.h"
#include "item_editor/frm_editor.h"

int main(int argc, char *argv[])
{
    return Common::runEditor<Ombrith::FrmEditor>(argc, argv);
}
