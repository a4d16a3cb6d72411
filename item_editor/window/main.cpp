/*
 * Hands the command line to runEditor with ItemWindow as the window type.
 */
#include "common/widgets/editor_main.h"
#include "item_editor/window/item_window.h"

int main(int argc, char *argv[])
{
    return Common::runEditor<Ombrith::ItemWindow>(argc, argv);
}
