"""The game's automation driver from Python: `zendrift --headless --drive` over pipes.

One JSON request per line goes in, one JSON answer per line comes back (docs/driver.md).
The screenshot makers and the soak script use this client; import it with

    sys.path.insert(0, os.path.join(ROOT, "tools", "driver"))
    from zd_driver import DriverClient, DriverError
"""
import json
import os
import subprocess


class DriverError(Exception):
    """A request the game refused, or the game ending while a request was open."""


class DriverClient:
    def __init__(self, game, data_dir, seed=1, extra_args=(), window=False, env=None,
                 stderr=None, cwd=None):
        """Starts `game` (the zendrift executable) with its own data folder.

        window: under a virtual display (xvfb-run) unless DISPLAY is set, drawing with the X
        server's OpenGL as a desktop does. env: variables added to the environment. stderr: a
        file for the game's log lines (default: inherited).
        """
        command = [game, "--headless", "--drive", "--data-dir", data_dir, "--seed", str(seed)]
        command += list(extra_args)
        environment = dict(os.environ, **(env or {}))
        if window:
            if not os.environ.get("DISPLAY"):
                command = ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24"] + command
            environment["SDL_VIDEODRIVER"] = "x11"
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=stderr, text=True, env=environment, cwd=cwd)
        self.next_id = 1

    def send(self, cmd, **args):
        """The answer to one request, whether it succeeded or not."""
        request = {"id": self.next_id, "cmd": cmd, **args}
        self.next_id += 1
        self.process.stdin.write(json.dumps(request) + "\n")
        self.process.stdin.flush()
        line = self.process.stdout.readline()
        if not line:
            raise DriverError(f"the game ended during {json.dumps(request)} "
                              f"(status {self.process.wait()})")
        return json.loads(line)

    def ok(self, cmd, **args):
        """The answer to a request that must succeed."""
        answer = self.send(cmd, **args)
        if not answer.get("ok"):
            raise DriverError(f"{cmd} {json.dumps(args)}: {answer.get('error')}")
        return answer

    __call__ = ok

    def step(self, frames=1):
        return self.ok("step", frames=frames)

    def field(self, path, component, field):
        return self.ok("get", path=path, component=component, field=field)["value"]

    def first(self, **query):
        """The path of the first object `find` gives for the query, or None."""
        answer = self.send("find", **query)
        objects = (answer.get("objects") or []) if answer.get("ok") else []
        return objects[0]["path"] if objects else None

    def active(self, path):
        found = self.ok("find", path=path, inactive=True)["objects"]
        return bool(found) and found[0]["activeInHierarchy"]

    def quit(self, timeout=120):
        """Ends the game; its exit status."""
        self.send("quit")
        self.process.stdin.close()
        return self.process.wait(timeout=timeout)

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
