// The page's side of the editors' files: what the browser alone can do for
// the program (common/widgets/host_files_web.cpp). The program copies of the
// user's files live in its own in-memory file system; nothing leaves the
// device.
'use strict';

const tarnveilPage = {
    program: null,   // the program's module, once it runs
    fs: null,        // and its file system
    handles: new Map(), // a copy's path → the picked file's handle, where the browser gives one
    unsaved: false,
    copies: 0,
    firstPaint: null, // when the window first painted, by performance.now()
    // A test drives the hidden file input itself (the browser's own picker
    // cannot be driven from outside): ?driver on the page's address.
    driven: new URLSearchParams(location.search).has('driver'),

    attach(program, fs) {
        this.program = program;
        this.fs = fs;
    },

    // A file handed to the page, copied into a folder of its own, so that two
    // files of one name stay apart and each keeps its backup beside it.
    copyIn(name, bytes, handle) {
        const folder = '/states/' + (++this.copies);
        this.fs.mkdirTree(folder);
        const safe = (name || 'state').replace(/[\/\\]/g, '_');
        const path = folder + '/' + safe;
        this.fs.writeFile(path, bytes);
        if (handle)
            this.handles.set(path, handle);
        return path;
    },

    async copyOfFile(file, handle) {
        return this.copyIn(file.name, new Uint8Array(await file.arrayBuffer()), handle);
    },

    // The File System Access picker where the browser has it (it can write
    // the file back in place), else the file input. The file chosen goes to
    // the program as a dropped one does.
    async chooseToOpen() {
        let path = null;
        if (window.showOpenFilePicker && !this.driven) {
            try {
                const [handle] = await window.showOpenFilePicker({multiple: false});
                path = await this.copyOfFile(await handle.getFile(), handle);
            } catch (error) {
                if (error.name === 'AbortError')
                    return;
                // A page in a frame or without a secure origin: the input.
            }
        }
        if (!path) {
            const input = document.getElementById('tarnveil-open');
            input.value = '';
            const file = await new Promise(resolve => {
                input.onchange = () => resolve(input.files.length ? input.files[0] : null);
                input.oncancel = () => resolve(null);
                if (!this.driven)
                    input.click();
            });
            if (!file)
                return;
            path = await this.copyOfFile(file, null);
        }
        this.program.tarnveilFilesArrived(path);
    },

    download(name, bytes) {
        const url = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
        const link = document.createElement('a');
        link.href = url;
        link.download = name;
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(url), 60000);
    },

    // A saved copy back to the user: over the picked file where the browser
    // lets the page write it (its writable stream writes a copy and swaps it
    // in on close: the file is old or new, never half), the original first
    // as a download on the first Save, so nothing is overwritten without a
    // copy; else as a download under the file's name. A write the browser
    // refuses (the user said no) is downloaded instead, and the program
    // says so.
    handBack(path, backupPath) {
        const name = path.substring(path.lastIndexOf('/') + 1);
        const bytes = this.fs.readFile(path);
        const handle = this.handles.get(path);
        try {
            if (handle && handle.createWritable) {
                let backupName = '';
                if (backupPath) {
                    backupName = backupPath.substring(backupPath.lastIndexOf('/') + 1);
                    this.download(backupName, this.fs.readFile(backupPath));
                }
                (async () => {
                    const writable = await handle.createWritable();
                    await writable.write(bytes);
                    await writable.close();
                })().catch(error => {
                    this.download(name, bytes);
                    this.program.tarnveilWriteRefused(name, error.message || String(error));
                });
                return {delivery: 'in-place', name, backupName};
            }
            this.download(name, bytes);
            return {delivery: 'downloaded', name};
        } catch (error) {
            return {delivery: 'failed', name, reason: error.message || String(error)};
        }
    },

    // Files dropped anywhere on the page go to the program, before the
    // canvas takes them as data without a name.
    async dropped(event) {
        const files = Array.from(event.dataTransfer.files || []);
        if (!files.length || !this.program)
            return;
        const paths = [];
        for (const file of files)
            paths.push(await this.copyOfFile(file, null));
        this.program.tarnveilFilesArrived(paths.join('\n'));
    },
};

window.addEventListener('dragover', event => {
    if (event.dataTransfer && Array.from(event.dataTransfer.types).includes('Files')) {
        event.preventDefault();
        event.stopPropagation();
        event.dataTransfer.dropEffect = 'copy';
    }
}, true);
window.addEventListener('drop', event => {
    if (event.dataTransfer && event.dataTransfer.files && event.dataTransfer.files.length) {
        event.preventDefault();
        event.stopPropagation();
        tarnveilPage.dropped(event);
    }
}, true);
// The browser's own question before a page with unsaved edits is left.
window.addEventListener('beforeunload', event => {
    if (tarnveilPage.unsaved) {
        event.preventDefault();
        event.returnValue = '';
    }
});
