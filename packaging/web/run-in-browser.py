#!/usr/bin/python3
"""Runs a test program of the page's build in headless Chromium, as a page,
with the command line after its name, prints what it printed and ends with
its status:

    packaging/web/run-in-browser.py build/web/bin/tst_x.js [args]

The program's folder is served on 127.0.0.1 for the page; the page's own
script (tarnveil-page.js) is loaded as on the real page. Chromium draws
through SwiftShader (no GPU here), in English unless TARNVEIL_BROWSER_LANG
names another language."""
import json
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, Server  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
PAGE = """<!doctype html>
<html><head><meta charset="utf-8"><title>%(name)s</title></head>
<body style="margin:0">
<div id="screen" style="position:absolute;left:0;top:0;width:1280px;height:960px"></div>
<script src="tarnveil-page.js"></script>
<script src="%(name)s.js"></script>
<script>
  window.testOutput = [];
  const canvas = document.createElement('canvas');
  canvas.id = 'qtcanvas';
  canvas.style.width = '100%%';
  canvas.style.height = '100%%';
  document.getElementById('screen').appendChild(canvas);
  createQtAppInstance({
      arguments: %(arguments)s,
      preRun: [module => { module.qtContainerElements = [canvas]; }],
      print: text => window.testOutput.push(text),
      printErr: text => window.testOutput.push(text),
      quit: (code, exception) => {
          if (code) window.testOutput.push(String(exception));
          window.testExit = code;
      },
      onAbort: text => { window.testOutput.push('Aborted: ' + text); window.testExit = 134; },
  }).catch(error => { window.testOutput.push(String(error)); window.testExit = 1; });
</script>
</body></html>
"""


def main():
    program = os.path.abspath(sys.argv[1])
    folder, name = os.path.split(program)
    name = name[:-3] if name.endswith('.js') else name
    lang = os.environ.get('TARNVEIL_BROWSER_LANG', 'C')
    with open(os.path.join(HERE, 'page', 'tarnveil-page.js'), 'rb') as script:
        page_script = script.read()
    extra = {
        '/run.html': (PAGE % {'name': name, 'arguments': json.dumps(sys.argv[2:]),
                              'lang': lang}).encode(),
        '/tarnveil-page.js': page_script,
    }
    timeout = float(os.environ.get('TARNVEIL_TEST_TIMEOUT', '280'))
    with Server(folder, extra) as server, Browser(language='en') as browser:
        browser.driver.get(server.url('run.html'))
        deadline = time.time() + timeout
        shown = 0
        status = None
        while time.time() < deadline:
            output, status = browser.driver.execute_script(
                'return [window.testOutput || [], window.testExit];')
            for line in output[shown:]:
                print(line, flush=True)
            shown = len(output)
            if status is not None:
                break
            time.sleep(0.2)
        if status is None:
            print('%s did not end within %d s' % (name, timeout), flush=True)
            return 1
        if not str(status).lstrip('-').isdigit():
            print('%s ended with %r' % (name, status), flush=True)
            return 1
        return int(status)


if __name__ == '__main__':
    sys.exit(main())
