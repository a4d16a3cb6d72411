#include "editor_main.h"
#include "frm_editor.h"

int main(int argc, char *argv[])
{
    return Common::runEditor<Ombrith::FrmEditor>(argc, argv);
}
