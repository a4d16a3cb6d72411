#include "frm_editor.h"

#include "editor_main.h"

int main(int argc, char *argv[])
{
    return Common::runEditor<Vessivar::FrmEditor>(argc, argv);
}
