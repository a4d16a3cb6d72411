// Runs a test program of the page's build under Node.js, with the command
// line after its name, and ends with its status:
//   node --no-experimental-fetch packaging/web/run-test.js build/web/bin/tst_x.js [args]
'use strict';
const path = require('path');
const createProgram = require(path.resolve(process.argv[2]));
createProgram({
    arguments: process.argv.slice(3),
    print: text => console.log(text),
    printErr: text => console.error(text),
}).catch(error => {
    console.error(error);
    process.exit(1);
});
