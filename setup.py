"""Builds the Python module "torvex" with the project's CMake build and lays
it out as a package with the library's installation data inside.

CMAKE_ARGS in the environment adds arguments to the CMake configuration
(-DTORVEX_MAPDATA=OFF leaves out the map files, for example).
"""
import os
import re
import shlex
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

SOURCE = os.path.dirname(os.path.abspath(__file__))


def project_version():
    with open(os.path.join(SOURCE, "CMakeLists.txt"), encoding="utf-8") as f:
        m = re.search(r"project\(torvex VERSION ([0-9.]+)", f.read())
    if not m:
        raise RuntimeError("CMakeLists.txt gives no project version")
    return m.group(1)


class CMakeExtension(Extension):
    def __init__(self, name):
        super().__init__(name, sources=[])


class CMakeBuild(build_ext):
    """Configures the project, builds the module and the map files, and copies
    the module and the installation root into the package."""

    def build_extension(self, ext):
        build = os.path.abspath(os.path.join(self.build_temp, "cmake"))
        config = ["cmake", "-S", SOURCE, "-B", build, "-DCMAKE_BUILD_TYPE=Release",
                  "-DTORVEX_TESTS=OFF", "-DPython3_EXECUTABLE=" + sys.executable]
        config += shlex.split(os.environ.get("CMAKE_ARGS", ""))
        subprocess.check_call(config)
        targets = ["torvex_py"]
        listing = subprocess.run(["cmake", "--build", build, "--target", "help"],
                                 stdout=subprocess.PIPE, check=True, text=True).stdout
        if "torvex_mapdata" in listing:
            targets.append("torvex_mapdata")
        jobs = str(os.cpu_count() or 1)
        subprocess.check_call(["cmake", "--build", build, "-j", jobs, "--target"] + targets)

        target = self.get_ext_fullpath(ext.name)
        package = os.path.dirname(target)
        os.makedirs(package, exist_ok=True)
        suffix = os.path.splitext(target)[1]
        built = [f for f in os.listdir(os.path.join(build, "python"))
                 if f.startswith("torvex.") and f.endswith(suffix)]
        if len(built) != 1:
            raise RuntimeError("the CMake build made no single module torvex*%s: %s" % (suffix, built))
        shutil.copy2(os.path.join(build, "python", built[0]), target)
        # The window module, which the extension loads from its own folder
        # on first use of a window or a widget.
        shutil.copy2(os.path.join(build, "python", "libtorvex-x11.so"), package)
        data = os.path.join(package, "data")
        shutil.rmtree(data, ignore_errors=True)
        # The build tree's installation root, without the usage log of the build.
        shutil.copytree(os.path.join(build, "root"), data,
                        ignore=shutil.ignore_patterns("torvex.log"))


setup(
    version=project_version(),
    packages=["torvex"],
    package_dir={"": "binding/package"},
    ext_modules=[CMakeExtension("torvex.torvex")],
    cmdclass={"build_ext": CMakeBuild},
    options={"build": {"build_base": "build-pip"},
             "egg_info": {"egg_base": "build-pip"}},
    zip_safe=False,
)
