#include "party_editor/window/frm_editor.h"

#include "common/editor_main.h"

int main(int argc, char *argv[])
{
    return Common::runEditor<Vessivar::FrmEditor>(argc, argv);
}
