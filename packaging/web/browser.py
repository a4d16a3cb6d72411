"""What the page's tests share: a folder served on 127.0.0.1 from a thread,
and headless Chromium driven through Debian's chromedriver and Selenium."""
import functools
import http.server
import os
import tempfile
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service


class Server:
    """Serves `folder` (and `extra`: path → bytes) on a free port of 127.0.0.1."""

    def __init__(self, folder, extra=None):
        extra = extra or {}

        class Handler(http.server.SimpleHTTPRequestHandler):
            extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                              '.wasm': 'application/wasm', '.js': 'text/javascript'}

            def do_GET(self):
                path = self.path.split('?')[0]
                if path in extra:
                    body = extra[path]
                    self.send_response(200)
                    self.send_header('Content-Type', 'text/html' if path.endswith('.html')
                                     else 'text/javascript')
                    self.send_header('Content-Length', str(len(body)))
                    self.end_headers()
                    self.wfile.write(body)
                    return
                super().do_GET()

            def log_message(self, *args):
                pass

        self.httpd = http.server.ThreadingHTTPServer(
            ('127.0.0.1', 0), functools.partial(Handler, directory=folder))
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)

    def url(self, path=''):
        return 'http://127.0.0.1:%d/%s' % (self.httpd.server_address[1], path)

    def __enter__(self):
        self.thread.start()
        return self

    def __exit__(self, *exc):
        self.httpd.shutdown()
        self.httpd.server_close()


class Browser:
    """Headless Chromium: SwiftShader for WebGL, nothing fetched from outside,
    downloads into `downloads`, the page's language `language`."""

    def __init__(self, language='en', downloads=None, size=(1280, 1000)):
        self.profile = tempfile.TemporaryDirectory(prefix='tarnveil-chromium-')
        options = webdriver.ChromeOptions()
        options.binary_location = '/usr/bin/chromium'
        for flag in ('--headless=new', '--no-sandbox', '--disable-gpu', '--use-gl=swiftshader',
                     '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
                     '--disable-background-networking', '--disable-component-update',
                     '--disable-sync', '--disable-dev-shm-usage',
                     '--window-size=%d,%d' % size, '--lang=' + language,
                     '--user-data-dir=' + self.profile.name):
            options.add_argument(flag)
        options.add_experimental_option('prefs', {'intl.accept_languages': language})
        options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
        self.driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
        if downloads:
            self.driver.execute_cdp_cmd('Browser.setDownloadBehavior',
                                        {'behavior': 'allow', 'downloadPath': downloads})

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.driver.quit()
        self.profile.cleanup()
